#include "bridge/extensions/windows/script_family.h"

#include <algorithm>

#include "bridge/command_back_end.h"
#include "bridge/extensions/player/player_back_end.h"
#include "bridge/extensions/process/log_reader.h"
#include "bridge/extensions/process/run_text.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "platform/windows/system.h"

namespace velmix {
namespace {

Task<Result<>> Connected(const FfmpegExecuteScriptWin& launcher, Engine& engine) {
  while (!launcher.Outcome()) {
    engine.RequestFrame();
    co_await NextFrame();
  }
  co_return *launcher.Outcome();
}

/// Collects the pipes of a run while the command builds, and launches FFmpeg with them and one for its log.
class FfmpegCommandImpWinScriptBin final : public FfmpegCommandImpBase {
 public:
  FfmpegCommandImpWinScriptBin(FfmpegCommand& command, UrlOpener& opener,
                               std::chrono::milliseconds answerLimit, EndedLaunches& ended)
      : FfmpegCommandImpBase(command), ExecuteObj(command.engine().folders(), opener, answerLimit, ended) {}

  void AddPipeOptions(PipeOption pipeOption) {
    std::lock_guard lock(mutex_);
    pipeOptionsList_.push_back(std::move(pipeOption));
  }
  /// For byte inputs, which stand after the log.
  void AddLastPipeOptions(PipeOption pipeOption) { lastPipeOptions_.push_back(std::move(pipeOption)); }

  /// By name, since capture streams and byte outputs each count from 0. Null until it connects. Any thread.
  std::shared_ptr<Pipe> StreamNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(pipeOptionsList_, name, &PipeOption::PipeName);
    return found == pipeOptionsList_.end()
               ? nullptr
               : ExecuteObj.GetStream(static_cast<int>(found - pipeOptionsList_.begin()));
  }

  Task<Result<>> StartFfmpegCoroutine(std::string options) override {
    const std::string logName = NewPipeName();
    AddPipeOptions({.PipeName = logName, .StdMode = PipeOption::kStandardError});
    for (PipeOption& input : lastPipeOptions_) AddPipeOptions(std::move(input));
    const Result<> launched =
        ExecuteObj.Execute(true, "ffmpeg", WithoutOverwriteQuestion(ParseOptions(options)), pipeOptionsList_);
    if (!launched) co_return launched;

    auto connecting = Connected(ExecuteObj, CommandObj.engine());
    const Result<> connected = co_await connecting;
    if (!connected) co_return connected;
    stdErr_ = StreamNamed(logName);
    log_.emplace(*stdErr_);
    co_return Result<>();
  }

  void StopFfmpeg() override {
    ExecuteObj.Dispose();
    if (log_) log_->Finish();
    Update();
  }

  void Update() override {
    if (endCode_ || !log_ || !log_->ended()) return;
    // A log without the connector's last line was cut off.
    const std::string_view last = log_->lastLine();
    const auto code =
        last.starts_with(kExitCodeLine) ? ParseInteger(last.substr(kExitCodeLine.size())) : std::nullopt;
    endCode_ = log_->CheckedCode(static_cast<int>(code.value_or(1)));
  }

  bool IsRunning() const override { return IsAlreadyBuild && !LoopExit && !endCode_; }
  int ReturnCode() const override { return endCode_.value_or(0); }
  std::optional<int> EndCode() const override { return endCode_; }
  std::optional<std::string> StdErrLine(std::deque<std::string>& stdErrListForGetLine) override {
    return log_ ? log_->TakeLine(stdErrListForGetLine) : std::nullopt;
  }

 private:
  FfmpegExecuteScriptWin ExecuteObj;
  /// Guards the first list, which only the main thread changes.
  mutable std::mutex mutex_;
  std::vector<PipeOption> pipeOptionsList_;
  std::vector<PipeOption> lastPipeOptions_;
  std::shared_ptr<Pipe> stdErr_;
  std::optional<LogReader> log_;
  std::optional<int> endCode_;
};

/// A pipe that the connector serves to FFmpeg. Our end is the launcher's client, once there is one.
class RelayedPipe final : public NamedPipe {
 public:
  RelayedPipe(const FfmpegCommandImpWinScriptBin& run, const std::string& name)
      : run_(run), name_(name), path_(kPipeFolder + name) {}

  const std::string& path() const override { return path_; }

  Result<> Open() override {
    std::unique_lock lock(mutex_);
    while (!(client_ = run_.StreamNamed(name_))) {
      if (released_) return Error{"Nobody opened " + path_};
      changed_.wait_for(lock, std::chrono::milliseconds(2));
    }
    if (released_) client_->Release();
    return {};
  }

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override { return client_->Read(buffer); }
  Result<> Write(ByteView bytes) override { return client_->Write(bytes); }

  void Release() override {
    std::lock_guard lock(mutex_);
    released_ = true;
    if (client_) client_->Release();
    changed_.notify_all();
  }

  void Close() override {
    if (client_) client_->Close();
  }

 private:
  const FfmpegCommandImpWinScriptBin& run_;
  const std::string name_;
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<Pipe> client_;
  bool released_ = false;
};

/// Probes through a launch of its own.
class FfmpegPlayerImpWinScriptBin final : public PipedPlayer<MakeRelayedPipe, FfmpegPlayerImpBase> {
 public:
  FfmpegPlayerImpWinScriptBin(FfmpegPlayerCommand& command, UrlOpener& opener,
                              std::chrono::milliseconds answerLimit, EndedLaunches& ended)
      : PipedPlayer(command), execute_(command.engine().folders(), opener, answerLimit, ended) {}

 private:
  Task<Result<>> OpenFfprobeReaderCoroutine(std::string inputPathAll) override {
    const PipeOption output{.PipeName = NewPipeName(), .StdMode = PipeOption::kStandardOutput};
    const Result<> launched = execute_.ExecuteSingle(true, "ffprobe", ProbeArguments(inputPathAll), output);
    if (!launched) co_return launched;
    auto connecting = Connected(execute_, PlayerCommand.engine());
    co_return co_await connecting;
  }
  Result<Pipe*> OpenFfprobeReader(const std::string& /*inputPathAll*/) override {
    return execute_.GetStream(0).get();
  }
  void CloseFfprobeReader() override { execute_.Dispose(); }

  FfmpegExecuteScriptWin execute_;
};

}  // namespace

MadePipe MakeRelayedPipe(FfmpegCommand& command, const PipeRequest& request) {
  auto* run = dynamic_cast<FfmpegCommandImpWinScriptBin*>(command.CommandImp());
  if (!run) return Error{"The command is not building a run through a script"};
  const bool weWrite = request.direction == NamedPipe::Direction::kWeWrite;
  const PipeOption option{request.blockSize, request.bufferSize, NewPipeName(),
                          weWrite ? PipeOption::kCommandReads : PipeOption::kCommandWrites};
  if (request.isByteInput) {
    run->AddLastPipeOptions(option);
  } else {
    run->AddPipeOptions(option);
  }
  return std::unique_ptr<NamedPipe>(std::make_unique<RelayedPipe>(*run, option.PipeName));
}

std::unique_ptr<FfmpegCommandImpBase> WindowsScriptFamily::MakeCommandImp(FfmpegCommand& command) const {
  return std::make_unique<FfmpegCommandImpWinScriptBin>(command, opener_, answerLimit_, endedLaunches_);
}

std::unique_ptr<FfmpegPlayerImpBase> WindowsScriptFamily::MakePlayerImp(FfmpegPlayerCommand& command) const {
  return std::make_unique<FfmpegPlayerImpWinScriptBin>(command, opener_, answerLimit_, endedLaunches_);
}

}  // namespace velmix
