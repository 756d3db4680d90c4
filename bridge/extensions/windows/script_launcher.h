#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "bridge/extensions/windows/connector_line.h"
#include "engine/host.h"
#include "platform/pipe.h"
#include "platform/url_opener.h"

namespace velmix {

/// Runs a program without starting one: it writes a script that starts the pipe connector, has the system
/// open it, and connects to the pipes that the connector serves. Main thread only, apart from `GetStream`.
class FfmpegExecuteScriptWin {
 public:
  FfmpegExecuteScriptWin(Folders folders, UrlOpener& opener, std::chrono::milliseconds answerLimit)
      : folders_(std::move(folders)), opener_(opener), answerLimit_(answerLimit) {}
  ~FfmpegExecuteScriptWin() { clean(); }

  /// Each ends the current launch and begins another; the pipes connect later. With `useBuiltIn`, `command`
  /// names a packaged program. The connector gets the arguments of `command` and `options` as
  /// `SplitCommandLine` finds them.
  Result<> Execute(bool useBuiltIn, const std::string& command, const std::string& options,
                   std::vector<PipeOption> pipeOptions);
  Result<> ExecuteSingle(bool useBuiltIn, const std::string& command, const std::string& options,
                         const PipeOption& pipeOption) {
    return Execute(useBuiltIn, command, options, {pipeOption});
  }

  /// None while the launch is connecting. Then whether every pipe has connected.
  std::optional<Result<>> Outcome() const;
  /// The client of that pipe option. Null until all have connected, and without a launch.
  std::shared_ptr<Pipe> GetStream(int index) const;

  /// Ends the launch: lets go of its clients, waits some seconds at most for the connector to end the
  /// program, and removes the launch's files.
  void clean();
  void Dispose() { clean(); }

 private:
  std::string PathOf(std::string_view extension) const;
  Result<> Connect(const std::vector<PipeOption>& pipeOptions);

  const Folders folders_;
  UrlOpener& opener_;
  const std::chrono::milliseconds answerLimit_;
  std::string id_;
  std::thread connectThread_;
  std::atomic<std::chrono::steady_clock::time_point> giveUpAt_;

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Pipe>> streams_;
  std::optional<Result<>> outcome_;
};

}  // namespace velmix
