#include "bridge/text/log_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/strings.h"

namespace velmix {

std::optional<float> ParseLooseNumber(std::string_view text) {
  std::string plain = ReplaceAll(ReplaceAll(ReplaceAll(Trim(text), ",", ""), "$", ""), "¤", "");
  if (plain.starts_with('(') && plain.ends_with(')')) {
    plain = "-" + plain.substr(1, plain.size() - 2);
  } else if (plain.ends_with('-') || plain.ends_with('+')) {
    std::rotate(plain.begin(), plain.end() - 1, plain.end());
  }
  const auto number = ParseNumber(plain);
  if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

std::string RotationText(std::string_view line) {
  return ReplaceAll(ReplaceAll(ReplaceAll(line, "displaymatrix: rotation of ", ""), "degrees", ""), " ", "");
}

bool IsProgressLine(std::string_view line) {
  return Contains(line, "time=") && Contains(line, "speed=") && !Contains(line, "Duration: ");
}

void FailureLine::Note(std::string_view line) {
  // What is indented describes a file or a stream.
  if (line.empty() || IsSpace(line.front()) || line == "Conversion failed!") return;
  if (IsProgressLine(line)) {
    afterProgress_ = true;
    lastLine_.clear();
    return;
  }
  lastLine_ = Trim(line);
  constexpr std::string_view kSigns[] = {"error",    "invalid", "fail",   "unknown", "unable", "no such",
                                         "no space", "denied",  "killed", " not ",   "exiting"};
  const std::string lower = ToLower(line);
  if (std::ranges::none_of(kSigns, [&](std::string_view sign) { return Contains(lower, sign); })) return;
  if (std::exchange(afterProgress_, false)) firstError_ = lastLine_;
}

}  // namespace velmix
