#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/back_end_family.h"
#include "bridge/packaged_files.h"
#include "bridge/text/command_text.h"
#include "bridge/text/log_lines.h"
#include "engine/base/result.h"
#include "engine/scene/component.h"
#include "engine/scene/future.h"

namespace velmix {

/// How a run ended.
struct RunEnd {
  /// FFmpeg's exit code. `kFfmpegNotStarted` if it never ran, and `kFfmpegCancelled` if it was stopped.
  int code = 0;
  /// With a code that is not 0: one line that says why, FFmpeg's own where it gave one.
  std::string reason;

  bool succeeded() const { return code == 0; }
};

/// Runs one FFmpeg command line at a time in the background. Main thread only.
///
///     command.Options = "-y -i " + Quoted(clip) + " -vn -c copy " + Quoted(sound);
///     command.ExecuteFfmpeg();
///     const RunEnd end = co_await command.WaitForEnd();
///
/// Requests only raise flags. The step of the next frame acts on them, a stop before a start. A run that has
/// ended by itself still needs its stop, which `ExecuteFfmpeg` sees to: until then starts are ignored.
class FfmpegCommand : public Component {
 public:
  explicit FfmpegCommand(const BackEndFamily& family);
  ~FfmpegCommand() override;

  void StartFfmpeg();
  /// Cancels the run and drops what its inputs have queued. It waits for a start that is under way.
  void StopFfmpeg();
  /// A stop and then a start, one frame later.
  void ResetFfmpeg();
  /// A start, and a stop once the run has ended by itself.
  void ExecuteFfmpeg();
  void strReplace(std::string text) { Options = std::move(text); }

  /// Ends when FFmpeg has gone and its last log line has been pumped. It is for the run that has been
  /// requested; without a request, for the latest; before any, for the first. It always gets an answer: a
  /// start that fails or is ignored and a component that is destroyed give a code that is not 0.
  Future<RunEnd> WaitForEnd();

  /// As of the back end's last poll.
  bool IsRunning() const;
  /// FFmpeg has been started, and not been stopped.
  bool IsAlreadyStart() const { return isAlreadyStart_; }
  /// The stop sequence has run, and no start has begun since.
  bool IsFinished() const { return isFinished_; }
  /// The latest run is over and its code is known, whether or not it has been stopped.
  bool HasEnded() const { return runEnd_.has_value(); }
  /// The latest run could not be started, or FFmpeg ended it with an error.
  bool HasFailed() const;
  /// The requests that are waiting will lead to a new run.
  bool IsStartPending() const;
  const std::string& RunOptions() const { return runOptions_; }
  /// The back end of the latest start. Null before the first.
  FfmpegCommandImpBase* CommandImp() const { return commandImp_.get(); }
  const BackEndFamily& family() const { return family_; }
  /// A player writes no file, so its run may be ended by force.
  virtual bool IsPlayer() const { return false; }

  /// 0 while FFmpeg runs, and on some back ends after a stop. `WaitForEnd` tells success from failure.
  int ReturnCode() const;
  /// Needs `GetProgressOnScript`, as do `Progress` and `RemainingTime`.
  TimeSpan DurationTime() const { return durationTime_; }
  TimeSpan CurrentTime() const;
  /// Not clamped to the range from 0 to 1.
  float Progress() const;
  float Speed() const;
  TimeSpan RemainingTime() const;

  /// The command wants log lines.
  bool IsGetStdErr() const { return isGetStdErr_; }
  /// Takes the oldest log line. Every line of every run is kept until it is taken.
  std::optional<std::string> GetStdErrLine();

  /// Copies the packaged files that one argument names, or a whole text.
  Routine StreamingAssetsCopyPath(std::string path);
  Routine StreamingAssetsCopyOptions(std::string options);
  const std::string& PathInStreamingAssetsCopy() const;

  static std::vector<std::string> CommandSplitStatic(std::string_view text) {
    return SplitAndJoinQuoted(text);
  }
  std::vector<std::string> CommandSplit(std::string_view text) const { return CommandSplitStatic(text); }

  /// Requests a start one frame after the component starts.
  bool ExecuteOnStart = true;
  /// The command text of the next start.
  std::string Options;
  /// Writes FFmpeg's log to the debug log, and takes the source's rotation from it.
  bool PrintStdErr = false;
  /// Reads the duration and the progress from the log.
  bool GetProgressOnScript = false;

  int VideoWid = 0;
  int VideoHeight = 0;
  /// Degrees, from the first rotation line that this component sees.
  float Videorotate = 0;

 protected:
  /// Fills `runOptions_` and sets `IsFinishedBuild`, at once or in a later frame, or calls `FailStart`.
  virtual void Build();
  /// Before the back end stops the run: closes the pipes and ends their threads.
  virtual void Clean() {}
  /// After the back end has stopped it: drops what is buffered.
  virtual void CleanBuf() {}
  /// An override calls this first.
  virtual void FrameStep();
  /// FFmpeg has gone. Called once for a run that was started, before anybody who waits is told.
  virtual void OnRunEnded() {}

  bool IsStopRequested() const { return stopFfmpegExecuteFlag_; }
  /// The stop sequence, at once.
  void StopFfmpegMain();
  /// Gives up the start that is under way: logs why, runs the stop sequence, and tells whoever waits.
  void FailStart(const Error& error);
  /// Appends a piece to `runOptions_`, or fails the start with its error and returns false.
  [[nodiscard]] bool AppendOrFail(const Result<std::string>& piece);
  void ExecuteStdErrLine();

  void Start() override;
  void Update() final { FrameStep(); }
  void OnDestroy() override;

  std::string runOptions_;
  bool isGetStdErr_ = false;
  bool IsFinishedBuild = false;
  std::string ParsedOptionInStreamingAssetsCopy;

 private:
  using Waiters = std::vector<Promise<RunEnd>>;

  void Request(bool& flag);
  Routine RequestFirstStart();
  void TakeStartRequest();
  Routine StartRun();
  void PollForEnd();
  void EndRun(RunEnd end);

  std::optional<std::string> NextStdErrLine();
  void TakeRotation(std::string_view line);
  void TakeProgress(std::string_view line);

  const BackEndFamily& family_;
  std::unique_ptr<FfmpegCommandImpBase> commandImp_;
  StreamingAssetsCopyPathClass streamingAssetsCopyPathClass_;
  RoutineHandle startRoutine_;

  bool startFfmpegExecuteFlag_ = false;
  bool stopFfmpegExecuteFlag_ = false;
  bool resetStart_ = false;
  /// `ExecuteFfmpeg` was called: for the start that is requested, and for the run under way.
  bool watchNextRun_ = false;
  bool watchRun_ = false;

  bool isAlreadyBuild_ = false;
  bool isAlreadyStart_ = false;
  bool isFinished_ = false;
  /// FFmpeg was started and has not been seen to end. This outlasts a stop by the time it takes to go.
  bool ffmpegIsAlive_ = false;
  std::optional<RunEnd> runEnd_;
  Waiters waiters_;
  Waiters nextRunsWaiters_;

  std::deque<std::string> stdErrListForGetLine_;
  FailureLine failureLine_;
  TimeSpan durationTime_{};
  TimeSpan currentTime_{};
  float speed_ = 0;
  bool preprocessVid = false;
};

}  // namespace velmix
