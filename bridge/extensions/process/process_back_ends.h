#pragma once

#include "bridge/command_back_end.h"
#include "bridge/extensions/player/player_back_end.h"
#include "bridge/extensions/process/log_reader.h"
#include "platform/child_process.h"

// What the Unix and the Windows child-process families share.

namespace velmix {

/// Runs FFmpeg as a child process. The run reads as ended once its log is complete and its code is known.
class FfmpegCommandImpProcessBin : public FfmpegCommandImpBase {
 public:
  /// `canInterrupt`: whether `ChildProcess::Interrupt` reaches a child on this system. It does not on
  /// Windows, where a stop that FFmpeg does not answer goes on to the kill at once.
  FfmpegCommandImpProcessBin(FfmpegCommand& command, std::string program, bool canInterrupt)
      : FfmpegCommandImpBase(command), program_(std::move(program)), canInterrupt_(canInterrupt) {}

  bool IsRunning() const override { return IsAlreadyBuild && !LoopExit && !returnCode_; }
  std::optional<std::string> StdErrLine(std::deque<std::string>& stdErrListForGetLine) override;
  Task<Result<>> StartFfmpegCoroutine(std::string options) override;
  /// Sends "q" and waits for FFmpeg to close its files, and no longer. One that does not is interrupted, and
  /// killed some seconds later.
  void StopFfmpeg() override;
  int ReturnCode() const override { return returnCode_.value_or(0); }
  std::optional<int> EndCode() const override { return returnCode_; }
  void Update() override { setReturnCode(); }

 private:
  void setReturnCode();

  const std::string program_;
  const bool canInterrupt_;
  std::optional<ChildProcess> process_;
  std::optional<LogReader> log_;
  std::optional<int> returnCode_;
};

/// Probes with FFprobe as a child process.
class FfmpegPlayerImpProcessBin : public FfmpegPlayerImpBase {
 public:
  FfmpegPlayerImpProcessBin(FfmpegPlayerCommand& command, std::string program)
      : FfmpegPlayerImpBase(command), program_(std::move(program)) {}

 private:
  Result<Pipe*> OpenFfprobeReader(const std::string& inputPathAll) override;
  void CloseFfprobeReader() override { process_.reset(); }

  const std::string program_;
  std::optional<ChildProcess> process_;
};

}  // namespace velmix
