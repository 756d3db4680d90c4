#include "bridge/extensions/process/run_text.h"

#include <algorithm>

#include "platform/command_line.h"

namespace velmix {

std::string WithoutOverwriteQuestion(std::string_view text) {
  const auto arguments = SplitCommandLine(text);
  const bool overwrites = std::ranges::find(arguments, "-y") != arguments.end();
  return (overwrites ? "" : "-n ") + std::string(text);
}

}  // namespace velmix
