#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "bridge/pipes/pipe_leftovers.h"
#include "engine/base/result.h"
#include "engine/scene/routine.h"

namespace velmix {

class FfmpegCommand;

/// Runs FFmpeg for one start of a command. Main thread only, apart from `LoopExit`.
///
/// The command awaits `StartFfmpegCoroutine` once. In each frame it then takes the log lines and calls
/// `Update`. It stops the run by `LoopExit` and `StopFfmpeg`, goes on polling, and calls `Dispose` when the
/// next start replaces the back end.
class FfmpegCommandImpBase {
 public:
  explicit FfmpegCommandImpBase(FfmpegCommand& command) : CommandObj(command) {}
  virtual ~FfmpegCommandImpBase() = default;

  virtual bool IsRunning() const = 0;

  /// The next new log line, which is also appended to the list.
  virtual std::optional<std::string> StdErrLine(std::deque<std::string>& stdErrListForGetLine) = 0;

  /// Ends when FFmpeg has been started, or with the reason why it could not be.
  virtual Task<Result<>> StartFfmpegCoroutine(std::string options) = 0;

  /// Ends the run. Also called when nothing was started.
  virtual void StopFfmpeg() = 0;

  /// True if `Time` and `Speed` are given here. Otherwise the command reads them from the log.
  virtual bool IsGetStatusFromImp() const { return false; }
  /// The position in the media, in seconds.
  virtual float Time() const { return -1; }
  virtual double Speed() const { return -1; }

  /// Throws for a kind that can't tell.
  virtual int ReturnCode() const;

  /// The run's code once FFmpeg has gone and its log is complete, whether it ended by itself or was stopped.
  /// Asked only after a start that succeeded.
  virtual std::optional<int> EndCode() const;

  virtual bool IsForceStop() const { return false; }
  virtual void SetIsForceStop(bool /*force*/) {}

  virtual void Update() {}
  virtual void Dispose() {}

  /// Set by the stop sequence: reader loops end.
  std::atomic<bool> LoopExit = false;
  /// From the start that made the back end to the stop sequence.
  bool IsAlreadyBuild = false;
  /// A kind whose FFmpeg may outlive the back end holds a share of this for that long.
  const std::shared_ptr<PipeLeftovers> leftovers = std::make_shared<PipeLeftovers>();

 protected:
  /// The text as an FFmpeg that can read the packaged data folder takes it: one line, without placeholders.
  std::string ParseOptions(const std::string& runOptions) const;

  FfmpegCommand& CommandObj;
};

}  // namespace velmix
