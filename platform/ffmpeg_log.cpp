#include "platform/ffmpeg_log.h"

#include <algorithm>
#include <utility>

#include "engine/base/strings.h"

namespace velmix {
namespace {

std::optional<double> ParseDigitsBelow(std::string_view text, double limit, std::string_view allowed) {
  if (text.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;
  const auto number = ParseNumber(text);
  return number && *number < limit ? number : std::nullopt;
}

}  // namespace

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
  constexpr std::string_view kWhole = "0123456789", kFraction = "0123456789.";
  text = Trim(text);
  const bool negative = text.starts_with('-');
  const auto fields = Split(text.substr(negative ? 1 : 0), ':');
  if (fields.size() != 3) return std::nullopt;
  const auto daysAndHours = Split(fields[0], '.');
  if (daysAndHours.size() > 2) return std::nullopt;

  const auto days = daysAndHours.size() == 2 ? ParseDigitsBelow(daysAndHours.front(), 1e7, kWhole) : 0.0;
  const auto hours = ParseDigitsBelow(daysAndHours.back(), 24, kWhole);
  const auto minutes = ParseDigitsBelow(fields[1], 60, kWhole);
  const auto seconds = ParseDigitsBelow(fields[2], 60, kFraction);
  if (!days || !hours || !minutes || !seconds) return std::nullopt;
  const TimeSpan span(((*days * 24 + *hours) * 60 + *minutes) * 60 + *seconds);
  return negative ? -span : span;
}

std::string_view TextAfter(std::string_view line, std::string_view key, std::string_view ends) {
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return {};
  line.remove_prefix(at + key.size());
  return line.substr(0, line.find_first_of(ends));
}

bool IsProgressLine(std::string_view line) {
  return Contains(line, "time=") && Contains(line, "speed=") && !Contains(line, "Duration: ");
}

void FailureLine::Note(std::string_view line) {
  // What is indented describes a file or a stream. The statistics may call their overhead "unknown".
  const bool statistics = line.starts_with("video:") && Contains(line, " muxing overhead: ");
  if (line.empty() || IsSpace(line.front()) || line == "Conversion failed!" || statistics) return;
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
