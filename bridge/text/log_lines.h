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

/// Follows a run's log for the line that best says why it failed. That is seldom the very last one: FFmpeg
/// goes on to print statistics, and a "Conversion failed!" that explains nothing.
class FailureLine {
 public:
  void Note(std::string_view line);
  const std::string& text() const { return lastError_.empty() ? lastLine_ : lastError_; }

 private:
  std::string lastLine_;
  std::string lastError_;
};

}  // namespace velmix
