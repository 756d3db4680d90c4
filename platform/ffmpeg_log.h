#pragma once

#include <chrono>
#include <optional>
#include <string>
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
