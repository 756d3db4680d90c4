#include "bridge/ffmpeg_command.h"

#include "bridge/command_back_end.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "platform/ffmpeg_kit.h"

namespace velmix {
namespace {

RunEnd Cancelled() { return {kFfmpegCancelled, "FFmpeg was stopped"}; }

void Tell(std::vector<Promise<RunEnd>>& waiters, const RunEnd& end) {
  for (const auto& waiter : std::exchange(waiters, {})) waiter.Resolve(end);
}

}  // namespace

FfmpegCommand::FfmpegCommand(const BackEndFamily& family) : family_(family) {}

FfmpegCommand::~FfmpegCommand() = default;

void FfmpegCommand::StartFfmpeg() { Request(startFfmpegExecuteFlag_); }
void FfmpegCommand::StopFfmpeg() { Request(stopFfmpegExecuteFlag_); }
void FfmpegCommand::ResetFfmpeg() { Request(resetStart_); }

void FfmpegCommand::ExecuteFfmpeg() {
  StartFfmpeg();
  watchNextRun_ = true;
}

void FfmpegCommand::Request(bool& flag) {
  if (!std::exchange(flag, true)) engine().Hurry();
}

Future<RunEnd> FfmpegCommand::WaitForEnd() {
  const Promise<RunEnd> promise;
  if (startFfmpegExecuteFlag_ || resetStart_ || !commandImp_) {
    nextRunsWaiters_.push_back(promise);
  } else if (runEnd_) {
    promise.Resolve(*runEnd_);
  } else {
    waiters_.push_back(promise);
  }
  return promise.future();
}

bool FfmpegCommand::IsRunning() const { return commandImp_ && commandImp_->IsRunning(); }

bool FfmpegCommand::HasFailed() const {
  return runEnd_ && !runEnd_->succeeded() && runEnd_->code != kFfmpegCancelled;
}

bool FfmpegCommand::IsStartPending() const {
  return resetStart_ || (startFfmpegExecuteFlag_ && (!isAlreadyBuild_ || stopFfmpegExecuteFlag_));
}

int FfmpegCommand::ReturnCode() const { return commandImp_ ? commandImp_->ReturnCode() : 0; }

void FfmpegCommand::Start() { StartRoutine(RequestFirstStart()); }

Routine FfmpegCommand::RequestFirstStart() {
  co_await NextFrame();
  if (ExecuteOnStart) StartFfmpeg();
}

void FfmpegCommand::FrameStep() {
  if (stopFfmpegExecuteFlag_ && isAlreadyBuild_) {
    // A start that is requested meanwhile waits behind the stop, so that neither is lost.
    if (isAlreadyStart_) {
      StopFfmpegMain();
      stopFfmpegExecuteFlag_ = false;
      engine().Hurry();
    }
  } else if (startFfmpegExecuteFlag_) {
    TakeStartRequest();
  }

  ExecuteStdErrLine();
  if (commandImp_) commandImp_->Update();
  PollForEnd();

  if (std::exchange(resetStart_, false)) {
    StartFfmpeg();
    StopFfmpeg();
  }
  if (commandImp_ && !runEnd_) engine().RequestFrame();
}

void FfmpegCommand::TakeStartRequest() {
  startFfmpegExecuteFlag_ = stopFfmpegExecuteFlag_ = false;
  watchRun_ |= std::exchange(watchNextRun_, false);
  if (isAlreadyBuild_) {
    if (!resetStart_) Tell(nextRunsWaiters_, {kFfmpegNotStarted, "The run before has not been stopped"});
    return;
  }

  Tell(waiters_, Cancelled());
  waiters_.swap(nextRunsWaiters_);
  runEnd_.reset();
  failureLine_ = {};
  isAlreadyBuild_ = true;
  isFinished_ = ffmpegIsAlive_ = false;

  if (commandImp_) commandImp_->Dispose();
  commandImp_ = family_.MakeCommandImp(*this);
  commandImp_->IsAlreadyBuild = true;
  startRoutine_ = StartRoutine(StartRun());
}

Routine FfmpegCommand::StartRun() {
  try {
    IsFinishedBuild = false;
    Build();
    if (!isAlreadyBuild_) co_return;
    co_await Until([this] { return IsFinishedBuild; });
    if (Trim(runOptions_).empty()) co_return FailStart({"The command text is blank"});

    auto starting = commandImp_->StartFfmpegCoroutine(runOptions_);
    const Result<> started = co_await starting;
    if (!started) co_return FailStart(started.error());
    isAlreadyStart_ = ffmpegIsAlive_ = true;
  } catch (const std::exception& exception) {
    FailStart({exception.what()});
  }
}

void FfmpegCommand::Build() {
  runOptions_ = Options;
  isGetStdErr_ = PrintStdErr || GetProgressOnScript;
  IsFinishedBuild = true;
}

bool FfmpegCommand::AppendOrFail(const Result<std::string>& piece) {
  if (piece) {
    runOptions_ += *piece;
  } else {
    FailStart(piece.error());
  }
  return static_cast<bool>(piece);
}

void FfmpegCommand::FailStart(const Error& error) {
  LogError("FFmpeg was not started: {}", error.message);
  EndRun({kFfmpegNotStarted, error.message});
  StopFfmpegMain();
}

void FfmpegCommand::PollForEnd() {
  if (const auto code = ffmpegIsAlive_ ? commandImp_->EndCode() : std::nullopt) {
    ffmpegIsAlive_ = false;
    ExecuteStdErrLine();
    OnRunEnded();
    if (isFinished_) commandImp_->leftovers->Remove();
    if (isFinished_) {
      EndRun(Cancelled());  // FFmpeg may well give 0 for inputs that were cut short
    } else if (*code == 0) {
      EndRun({});
    } else {
      const std::string& line = failureLine_.text();
      EndRun({*code, line.empty() ? fmt::format("FFmpeg ended with code {}", *code) : line});
    }
  }
  if (watchRun_ && runEnd_) StopFfmpeg();
}

void FfmpegCommand::EndRun(RunEnd end) {
  runEnd_ = std::move(end);
  Tell(waiters_, *runEnd_);
}

void FfmpegCommand::StopFfmpegMain() {
  if (commandImp_) commandImp_->LoopExit = true;
  Clean();
  if (commandImp_) commandImp_->StopFfmpeg();
  CleanBuf();
  streamingAssetsCopyPathClass_.PathInStreamingAssetsCopy.clear();
  startRoutine_.Stop();

  if (isAlreadyBuild_ && !ffmpegIsAlive_ && !runEnd_) EndRun(Cancelled());
  if (commandImp_) commandImp_->IsAlreadyBuild = false;
  isAlreadyBuild_ = isAlreadyStart_ = watchRun_ = false;
  isFinished_ = true;
}

void FfmpegCommand::OnDestroy() {
  StopFfmpegMain();
  Tell(waiters_, Cancelled());
  Tell(nextRunsWaiters_, Cancelled());
  streamingAssetsCopyPathClass_.ExecuteDeleteAssets();
}

Routine FfmpegCommand::StreamingAssetsCopyPath(std::string path) {
  return streamingAssetsCopyPathClass_.StreamingAssetsCopyPath(engine(), std::move(path));
}

Routine FfmpegCommand::StreamingAssetsCopyOptions(std::string options) {
  const auto arguments = CommandSplitStatic(WithPackagedPlaceholder(options, engine().folders()));
  ParsedOptionInStreamingAssetsCopy.clear();
  for (const std::string& argument : arguments) {
    const bool isPackaged = Contains(argument, kStreamingAssetsPath);
    if (isPackaged) {
      auto copying = StreamingAssetsCopyPath(argument);
      co_await copying;
    }
    ParsedOptionInStreamingAssetsCopy += " " + (isPackaged ? PathInStreamingAssetsCopy() : argument);
  }
}

const std::string& FfmpegCommand::PathInStreamingAssetsCopy() const {
  return streamingAssetsCopyPathClass_.PathInStreamingAssetsCopy;
}

}  // namespace velmix
