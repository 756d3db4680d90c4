#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ffmpeg_log.h"

// What can be read from a line of FFmpeg's log, besides the times that platform/ffmpeg_log.h reads.

namespace velmix {

/// A number as English text may have it: with "," between thousands, a currency sign, a sign after it, or
/// parentheses for a minus.
std::optional<float> ParseLooseNumber(std::string_view text);

/// What is left of a "displaymatrix" line without its words and blanks: "-90.00".
std::string RotationText(std::string_view line);

/// A status line that FFmpeg prints as it works: "frame=… time=00:00:01.00 … speed=1x".
bool IsProgressLine(std::string_view line);

/// Follows a run's log for the line that best says why it failed. FFmpeg says it first where it meets the
/// fault, mostly naming the cause ("No such filter: 'x'"), then again at each level that it unwinds through,
/// more vaguely each time ("Error reinitializing filters!", "Error while processing the decoded data…"), and
/// last come its statistics and a "Conversion failed!". So it is the first error line since the last status
/// line, or without one, the last line since then.
class FailureLine {
 public:
  void Note(std::string_view line);
  const std::string& text() const { return firstError_.empty() ? lastLine_ : firstError_; }

 private:
  /// A status line has come since the last error line, so the next one begins a new account.
  bool afterProgress_ = true;
  std::string firstError_;
  std::string lastLine_;
};

}  // namespace velmix
