#pragma once

#include <condition_variable>
#include <mutex>
#include <span>

#include "platform/child_process.h"
#include "platform/ffmpeg_kit.h"

namespace velmix {

/// One run of FFmpeg or FFprobe as a child process. One thread runs it, once; any may watch or cancel it.
class ChildSession final : public FfmpegSession {
 public:
  explicit ChildSession(std::int64_t id, std::function<void()> stateChanged = {})
      : id_(id), stateChanged_(std::move(stateChanged)) {}

  /// Each returns when the session has ended. FFmpeg must be told to report its progress to descriptor 3.
  void RunFfmpeg(std::span<const std::string> argv, std::chrono::milliseconds cancelGrace);
  void RunFfprobe(std::span<const std::string> argv);

  void Cancel();
  bool cancelled() const;
  void SkipGrace();
  /// False if the session has not ended within `limit`.
  bool WaitForEnd(std::chrono::milliseconds limit) const;

  std::int64_t getSessionId() const override { return id_; }
  SessionState getState() const override;
  std::string getOutput(std::size_t from) const override;
  std::optional<int> getReturnCode() const override;
  std::optional<FfmpegStatistics> getLastReceivedStatistics() const override;

 private:
  /// True if FFmpeg said that it could not finish an output file.
  bool ReadLog(Pipe& pipe);
  void ReadProgress(Pipe& pipe);
  /// Once the log has ended, a child may take `kExitLimit` to exit.
  int AwaitExit(ChildProcess& child, std::chrono::milliseconds cancelGrace);
  /// The child's exit code, or `kFfmpegCancelled` once a cancel has stopped it: after `cancelGrace`, unless
  /// the grace is skipped. None if it still runs after `limit`. Wakes at once for either.
  std::optional<int> AwaitExitWithin(ChildProcess& child, std::chrono::milliseconds limit,
                                     std::chrono::milliseconds cancelGrace);
  void AddLine(std::string_view line);
  void Fail(const Error& error);
  void Enter(SessionState state, std::optional<int> returnCode = {});

  const std::int64_t id_;
  const std::function<void()> stateChanged_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  SessionState state_ = SessionState::CREATED;
  std::string output_;
  std::optional<int> returnCode_;
  std::optional<FfmpegStatistics> statistics_;
  bool logEnded_ = false;
  bool cancelled_ = false;
  bool skipGrace_ = false;
};

}  // namespace velmix
