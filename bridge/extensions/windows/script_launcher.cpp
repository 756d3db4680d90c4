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

/// How long the end of a launch waits for a connector that is still on its way. One that comes later runs
/// nothing, and leaves by itself.
constexpr auto kWaitForLateConnector = 3s;
constexpr auto kPoll = 2ms;

}  // namespace

std::string FfmpegExecuteScriptWin::PathOf(std::string_view extension) const {
  return fmt::format("{}/Vantrel_{}{}", folders_.temporaryCache, id_, extension);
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

  id_ = NewGuid();
  std::vector<std::string> arguments{std::to_string(pipeOptions.size()), PathOf(".ready")};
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
  if (auto written = WriteFile(PathOf(".vbs"), AsBytes(script)); !written) {
    id_.clear();
    return written;
  }
  opener_.Open(PathOf(".vbs"));

  giveUpAt_ = steady_clock::now() + answerLimit_;
  connectThread_ = std::thread([this, pipeOptions = std::move(pipeOptions)] {
    Result<> outcome = Connect(pipeOptions);
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
  });
  return {};
}

Result<> FfmpegExecuteScriptWin::Connect(const std::vector<PipeOption>& pipeOptions) {
  for (; !FileExists(PathOf(".ready")); std::this_thread::sleep_for(kPoll)) {
    if (steady_clock::now() > giveUpAt_.load()) return Error{"Nothing answered the script " + PathOf(".vbs")};
  }
  std::vector<std::shared_ptr<Pipe>> streams;
  for (const PipeOption& pipe : pipeOptions) {
    const bool weWrite = pipe.StdMode == PipeOption::kCommandReads;
    auto client = ConnectToPipe(pipe.AppPath(),
                                weWrite ? NamedPipe::Direction::kWeWrite : NamedPipe::Direction::kWeRead);
    if (!client) return client.error();
    streams.push_back(std::move(*client));
  }
  std::lock_guard lock(mutex_);
  streams_ = std::move(streams);
  return {};
}

std::optional<Result<>> FfmpegExecuteScriptWin::Outcome() const {
  std::lock_guard lock(mutex_);
  return outcome_;
}

std::shared_ptr<Pipe> FfmpegExecuteScriptWin::GetStream(int index) const {
  std::lock_guard lock(mutex_);
  return index >= 0 && index < std::ssize(streams_) ? streams_[index] : nullptr;
}

void FfmpegExecuteScriptWin::clean() {
  if (id_.empty()) return;
  giveUpAt_ = std::min<steady_clock::time_point>(giveUpAt_, steady_clock::now() + kWaitForLateConnector);
  connectThread_.join();
  if (const auto written = WriteFile(PathOf(".ready.exit"), {}); !written) Log(written.error());
  {
    std::lock_guard lock(mutex_);
    streams_.clear();
    outcome_.reset();
  }
  const auto limit = steady_clock::now() + kConnectorGrace + 2s;
  while (FileExists(PathOf(".ready")) && steady_clock::now() < limit) std::this_thread::sleep_for(kPoll);
  RemoveFile(PathOf(".vbs"));
  RemoveFile(PathOf(".ready.exit"));  // a connector that had gone already could not
  id_.clear();
}

}  // namespace velmix
