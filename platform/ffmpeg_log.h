#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// What FFmpeg's log says, for the bridge and for the host alike.

namespace velmix {

using TimeSpan = std::chrono::duration<double>;

/// FFmpeg 5 exits with 0 when the disk fills up under a file's last bytes. Only such a line tells.
inline bool TellsOfBrokenOutput(std::string_view line) {
  return line.starts_with("Error writing trailer") || line.starts_with("Error closing file");
}

/// "[-][d.]hh:mm:ss[.fraction]", as FFmpeg writes a duration and a time, with hours below 24.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

/// The text between the first `key` and the next of the characters `ends`, or the end. Empty without the key.
std::string_view TextAfter(std::string_view line, std::string_view key, std::string_view ends);

}  // namespace velmix
