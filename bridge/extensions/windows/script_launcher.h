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

/// Launches that ended before their connector answered. A connector that comes late finds the exit marker and
/// goes by itself; the thread that was connecting the launch watches on for it, some seconds at most, and
/// then removes the launch's files. So nobody waits for it on the main thread. Any thread; destroying this
/// waits for the watches.
class EndedLaunches {
 public:
  EndedLaunches() = default;
  EndedLaunches(const EndedLaunches&) = delete;
  EndedLaunches& operator=(const EndedLaunches&) = delete;
  ~EndedLaunches();

  /// Takes a watch that ends by itself, and sets `done` as its last act.
  void Keep(std::thread watch, std::shared_ptr<const std::atomic<bool>> done);

 private:
  struct Watch {
    std::thread thread;
    std::shared_ptr<const std::atomic<bool>> done;
  };

  std::mutex mutex_;
  std::vector<Watch> watches_;
};

/// Runs a program without starting one: it writes a script that starts the pipe connector, has the system
/// open it, and connects to the pipes that the connector serves. Main thread only, apart from `GetStream`.
class FfmpegExecuteScriptWin {
 public:
  /// `ended` must outlive the launcher.
  FfmpegExecuteScriptWin(Folders folders, UrlOpener& opener, std::chrono::milliseconds answerLimit,
                         EndedLaunches& ended)
      : folders_(std::move(folders)), opener_(opener), answerLimit_(answerLimit), ended_(ended) {}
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
  /// The client of that pipe option. Null until all have connected, and without a launch. Any thread.
  std::shared_ptr<Pipe> GetStream(int index) const;

  /// Ends the launch, and lets go of its clients. A connector that is there has some seconds to end the
  /// program, and this waits until it has gone. One that has yet to come is left to `EndedLaunches`.
  void clean();
  void Dispose() { clean(); }

 private:
  struct Launch;

  std::shared_ptr<Launch> Current() const;

  const Folders folders_;
  UrlOpener& opener_;
  const std::chrono::milliseconds answerLimit_;
  EndedLaunches& ended_;
  std::thread connectThread_;

  /// Guards the pointer, which `GetStream` reads on other threads.
  mutable std::mutex mutex_;
  std::shared_ptr<Launch> launch_;
};

}  // namespace velmix
