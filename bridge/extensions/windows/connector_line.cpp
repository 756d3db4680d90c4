#include "bridge/extensions/windows/connector_line.h"

#include <fmt/core.h>

#include "engine/base/strings.h"
#include "platform/windows/system.h"

namespace velmix {
namespace {

/// Each disguise is the symbol for "escape" and a letter. That symbol comes first, as it needs one itself.
constexpr std::pair<std::string_view, std::string_view> kDisguises[] = {
    {"␛", "␛e"}, {"%", "␛p"}, {"\r", "␛r"}, {"\n", "␛n"}};

}  // namespace

std::string PipeOption::AppPath() const {
  return kPipeFolder + PipeName + (StdMode == kCommandReads ? "_input" : "_output");
}

std::string DisguiseArguments(std::string_view text) {
  std::string result(text);
  for (const auto& [plain, disguise] : kDisguises) result = ReplaceAll(result, plain, disguise);
  return result;
}

std::string RevealArguments(std::string_view text) {
  std::string result(text);
  for (auto pair = std::rbegin(kDisguises); pair != std::rend(kDisguises); ++pair)
    result = ReplaceAll(result, pair->second, pair->first);
  return result;
}

std::string ScriptThatRuns(std::string_view line) {
  std::string script = "Set objWShell = CreateObject(\"WScript.Shell\")\r\nobjWShell.Run \"";
  for (const wchar_t unit : ToWide(line)) {
    if (unit < ' ' || unit > '~') {
      script += fmt::format("\" & ChrW({}) & \"", static_cast<int>(unit));
    } else {
      script.append(unit == '"' ? 2 : 1, static_cast<char>(unit));
    }
  }
  return script + "\", 0, False";
}

}  // namespace velmix
