#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

// FFmpeg and FFprobe as a service of the device. Command texts are split by `SplitCommandLine`, and hold no
// program name. Everything here may be called from any thread.

namespace velmix {

/// The code of a run that was cancelled, and of one that could not be started.
inline constexpr int kFfmpegCancelled = 255;
inline constexpr int kFfmpegNotStarted = 127;

enum class SessionState {
  CREATED,
  RUNNING,
  /// The program could not be started. The session's output says why.
  FAILED,
  /// The program ran and has ended, well or badly.
  COMPLETED,
};

struct FfmpegStatistics {
  int videoFrameNumber = 0;
  /// How many frames FFmpeg works through in a second, which is not the media's frame rate.
  float videoFps = 0;
  /// Seconds of media written so far.
  double time = 0;
  /// Seconds of media for each second of work.
  double speed = 0;
};

/// One run. Its output and statistics are complete by the time that its state says it has ended.
class FfmpegSession {
 public:
  virtual ~FfmpegSession() = default;

  virtual std::int64_t getSessionId() const = 0;
  virtual SessionState getState() const = 0;
  /// The log so far, from byte `from` on. It only grows at its end, by whole lines.
  virtual std::string getOutput(std::size_t from = 0) const = 0;
  /// None until the run has ended.
  virtual std::optional<int> getReturnCode() const = 0;
  /// None before the first report.
  virtual std::optional<FfmpegStatistics> getLastReceivedStatistics() const = 0;
};

class FFmpegKit {
 public:
  enum class Signal { kSigxcpu };

  virtual ~FFmpegKit() = default;

  virtual void ignoreSignal(Signal signal) = 0;

  /// Returns at once, and FFmpeg runs in the background. `stateChanged` is called on another thread.
  virtual std::shared_ptr<FfmpegSession> executeAsync(const std::string& command,
                                                      std::function<void()> stateChanged) = 0;

  /// Null for an unknown id. A session that has ended is known for as long as somebody holds it.
  virtual std::shared_ptr<FfmpegSession> getSession(std::int64_t id) = 0;

  /// Returns at once. FFmpeg gets a moment to close its files and is then killed, and the session ends with
  /// `kFfmpegCancelled`. No later session starts before that. Harmless for a session that has ended.
  virtual void cancel_operation(std::int64_t id) = 0;

  /// The run has no file to close, so cancelling it need not wait.
  virtual void set_force_stop_flag(std::int64_t id) = 0;
};

class FFprobeKit {
 public:
  virtual ~FFprobeKit() = default;

  /// Returns when the probe has ended or has been given up. The session's output is its log and its answer.
  /// A request of `stop` ends the probe at once, and the session with `kFfmpegCancelled`.
  virtual std::shared_ptr<FfmpegSession> execute(const std::string& arguments, std::stop_token stop) = 0;
  std::shared_ptr<FfmpegSession> execute(const std::string& arguments) { return execute(arguments, {}); }
};

}  // namespace velmix
