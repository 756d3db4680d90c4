#include "bridge/extensions/windows/script_launcher.h"

#include <algorithm>

#include "bridge/extensions/windows/packaged_programs.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "platform/command_line.h"
#include "platform/windows/system.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

/// How long an ended launch waits for a connector that is still on its way. One that comes later runs
/// nothing, and leaves by itself.
constexpr auto kWaitForLateConnector = 3s;
constexpr auto kPoll = 2ms;

}  // namespace

/// One launch, shared by the launcher and the thread that connects it, which may outlive the launcher.
struct FfmpegExecuteScriptWin::Launch {
  explicit Launch(std::string pathBase) : base(std::move(pathBase)) {}

  std::string PathOf(std::string_view extension) const { return base + std::string(extension); }

  /// The thread's work: connects, or watches for a connector that comes after the end.
  void Run(const std::vector<PipeOption>& pipeOptions) {
    std::vector<std::shared_ptr<Pipe>> connected;
    Result<> result = Connect(pipeOptions, connected);
    std::unique_lock lock(mutex);
    if (!ended) {
      streams = std::move(connected);
      outcome = std::move(result);
      return;
    }
    lock.unlock();
    connected.clear();
    AwaitConnectorsEnd();
    RemoveFiles();
  }

  Result<> Connect(const std::vector<PipeOption>& pipeOptions,
                   std::vector<std::shared_ptr<Pipe>>& connected) const {
    for (; !FileExists(PathOf(".ready")); std::this_thread::sleep_for(kPoll)) {
      if (steady_clock::now() > giveUpAt.load())
        return Error{"Nothing answered the script " + PathOf(".vbs")};
    }
    for (const PipeOption& pipe : pipeOptions) {
      const bool weWrite = pipe.StdMode == PipeOption::kCommandReads;
      auto client = ConnectToPipe(pipe.AppPath(),
                                  weWrite ? NamedPipe::Direction::kWeWrite : NamedPipe::Direction::kWeRead);
      if (!client) return client.error();
      connected.push_back(std::move(*client));
    }
    return {};
  }

  /// Returns once a connector that is there has gone, which it does as soon as its program has ended.
  void AwaitConnectorsEnd() const {
    const auto limit = steady_clock::now() + kConnectorGrace + 2s;
    while (FileExists(PathOf(".ready")) && steady_clock::now() < limit) std::this_thread::sleep_for(kPoll);
  }

  void RemoveFiles() const {
    RemoveFile(PathOf(".vbs"));
    RemoveFile(PathOf(".ready.exit"));  // a connector that had gone already could not
  }

  const std::string base;
  std::atomic<steady_clock::time_point> giveUpAt;
  std::atomic<bool> done = false;

  std::mutex mutex;
  bool ended = false;
  std::vector<std::shared_ptr<Pipe>> streams;
  std::optional<Result<>> outcome;
};

EndedLaunches::~EndedLaunches() {
  for (Watch& watch : watches_) watch.thread.join();
}

void EndedLaunches::Keep(std::thread watch, std::shared_ptr<const std::atomic<bool>> done) {
  std::lock_guard lock(mutex_);
  for (Watch& kept : watches_) {
    if (*kept.done) kept.thread.join();
  }
  std::erase_if(watches_, [](const Watch& kept) { return !kept.thread.joinable(); });
  watches_.push_back({std::move(watch), std::move(done)});
}

Result<> FfmpegExecuteScriptWin::Execute(bool useBuiltIn, const std::string& command,
                                         const std::string& options, std::vector<PipeOption> pipeOptions) {
  clean();
  const std::string connector = PackagedProgram(folders_, "NamedPipeConnecter");
  const std::string program = useBuiltIn ? PackagedProgram(folders_, command) : connector;
  for (const std::string& needed : {connector, program}) {
    if (!FileExists(needed)) return Error{"Can't start " + needed + ": there is no such file"};
  }
  // Its own path is the one thing that the connector can't take out of disguise.
  if (std::ranges::count(connector, '%') > 1)
    return Error{"The script host would change the path " + connector};

  auto launch = std::make_shared<Launch>(fmt::format("{}/Vantrel_{}", folders_.temporaryCache, NewGuid()));
  std::vector<std::string> arguments{std::to_string(pipeOptions.size()), launch->PathOf(".ready")};
  for (const PipeOption& pipe : pipeOptions) {
    arguments.insert(arguments.end(), {std::to_string(pipe.BlockSize), std::to_string(pipe.BufferSize),
                                       pipe.PipeName, std::to_string(pipe.StdMode)});
  }
  // Split here as every family splits, for the disguise hides the blanks other than spaces.
  const std::vector<std::string> commandLine = useBuiltIn ? std::vector{program} : SplitCommandLine(command);
  for (const auto& part : {commandLine, SplitCommandLine(options)}) {
    arguments.insert(arguments.end(), part.begin(), part.end());
  }
  const std::string script =
      ScriptThatRuns('"' + AsciiPath(connector) + "\" " + DisguiseArguments(JoinCommandLine(arguments)));
  if (auto written = WriteFile(launch->PathOf(".vbs"), AsBytes(script)); !written) return written;
  opener_.Open(launch->PathOf(".vbs"));

  launch->giveUpAt = steady_clock::now() + answerLimit_;
  connectThread_ = std::thread([launch, pipeOptions = std::move(pipeOptions)] {
    launch->Run(pipeOptions);
    launch->done = true;
  });
  std::lock_guard lock(mutex_);
  launch_ = std::move(launch);
  return {};
}

std::shared_ptr<FfmpegExecuteScriptWin::Launch> FfmpegExecuteScriptWin::Current() const {
  std::lock_guard lock(mutex_);
  return launch_;
}

std::optional<Result<>> FfmpegExecuteScriptWin::Outcome() const {
  const auto launch = Current();
  if (!launch) return std::nullopt;
  std::lock_guard lock(launch->mutex);
  return launch->outcome;
}

std::shared_ptr<Pipe> FfmpegExecuteScriptWin::GetStream(int index) const {
  const auto launch = Current();
  if (!launch) return nullptr;
  std::lock_guard lock(launch->mutex);
  return index >= 0 && index < std::ssize(launch->streams) ? launch->streams[index] : nullptr;
}

void FfmpegExecuteScriptWin::clean() {
  std::shared_ptr<Launch> launch;
  {
    std::lock_guard lock(mutex_);
    launch = std::move(launch_);
  }
  if (!launch) return;
  // Before the launch reads as ended, since its thread may then remove the files at any moment.
  if (const auto written = WriteFile(launch->PathOf(".ready.exit"), {}); !written) Log(written.error());
  bool answered = false;
  {
    std::lock_guard lock(launch->mutex);
    launch->ended = true;
    answered = launch->outcome.has_value();
    launch->streams.clear();
  }
  if (answered) {
    connectThread_.join();
    launch->AwaitConnectorsEnd();
    launch->RemoveFiles();
  } else {
    launch->giveUpAt =
        std::min<steady_clock::time_point>(launch->giveUpAt, steady_clock::now() + kWaitForLateConnector);
    ended_.Keep(std::move(connectThread_), std::shared_ptr<const std::atomic<bool>>(launch, &launch->done));
  }
}

}  // namespace velmix
