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

}  // namespace velmix
