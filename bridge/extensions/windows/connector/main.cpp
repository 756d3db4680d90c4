// "NamedPipeConnecter.exe": runs a program and relays its pipes for an app that can only open them.
// connector_line.h has the contract.

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "bridge/extensions/windows/connector_line.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "platform/command_line.h"
#include "platform/windows/system.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;
using Direction = NamedPipe::Direction;

constexpr auto kPoll = 5ms;
constexpr int kSmallestBlock = 1 << 16;

template <typename T>
T OrThrow(Result<T> result) {
  if (!result) throw std::runtime_error(result.error().message);
  return std::move(*result);
}

int Number(const std::string& text) {
  const auto number = ParseInteger(text);
  if (!number) throw std::runtime_error("Not a number: " + text);
  return static_cast<int>(*number);
}

/// One pipe option: the app's pipe, and the program's unless that is a standard stream.
struct Relay {
  explicit Relay(PipeOption wanted) : option(std::move(wanted)) {
    const auto size = static_cast<std::size_t>(option.BufferSize);
    app =
        OrThrow(MakeNamedPipe(option.AppPath(), isInput() ? Direction::kWeRead : Direction::kWeWrite, size));
    if (isInput() || option.StdMode == PipeOption::kCommandWrites) {
      program = OrThrow(MakeNamedPipe(kPipeFolder + option.PipeName,
                                      isInput() ? Direction::kWeWrite : Direction::kWeRead, size));
    }
  }

  bool isInput() const { return option.StdMode == PipeOption::kCommandReads; }

  /// Passes bytes on as they come, a block at most at a time. False if the receiver has gone.
  bool Copy(Pipe& from, Pipe& to) const {
    Bytes block(std::max(option.BlockSize, kSmallestBlock));
    for (;;) {
      const auto count = from.Read(block);
      if (!count || *count == 0) return true;
      if (!to.Write(ByteView(block).first(*count))) return false;
    }
  }

  void CopyData() const {
    if (program->Open()) isInput() ? Copy(*app, *program) : Copy(*program, *app);
    program->Close();
    app->Close();
  }

  PipeOption option;
  std::unique_ptr<NamedPipe> app;
  std::unique_ptr<NamedPipe> program;
};

class Connector {
 public:
  explicit Connector(const std::vector<std::string>& arguments) : readyMarker_(arguments.at(2)) {
    std::size_t at = 3;
    for (int count = Number(arguments.at(1)); count > 0; --count, at += 4) {
      relays_.emplace_back(PipeOption{Number(arguments.at(at)), Number(arguments.at(at + 1)),
                                      arguments.at(at + 2), Number(arguments.at(at + 3))});
    }
    command_.assign(arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.end());
  }

  void Run() {
    const auto ready = OrThrow(HoldMarkerFile(readyMarker_));
    if (AwaitApp()) RunCommand();
    relays_.clear();
    RemoveFile(readyMarker_ + ".exit");
  }

 private:
  bool ShouldExit() const { return appHasGone_ || FileExists(readyMarker_ + ".exit"); }

  /// Waits for work that uses the app's pipes, and releases those once `giveUp` says so.
  template <typename Work, typename GiveUp>
  void Await(const Work& work, GiveUp giveUp) {
    while (work.wait_for(kPoll) != std::future_status::ready) {
      if (!giveUp()) continue;
      for (const Relay& relay : relays_) relay.app->Release();
    }
  }

  bool AwaitApp() {
    auto opening = std::async(std::launch::async, [this] {
      return std::ranges::all_of(relays_,
                                 [](const Relay& relay) { return static_cast<bool>(relay.app->Open()); });
    });
    const auto limit = std::chrono::steady_clock::now() + kConnectorPatience;
    Await(opening, [&] { return ShouldExit() || std::chrono::steady_clock::now() > limit; });
    return opening.get() && !ShouldExit();
  }

  const Relay* Find(PipeOption::Mode mode) const {
    const auto found =
        std::ranges::find(relays_, mode, [](const Relay& relay) { return relay.option.StdMode; });
    return found == relays_.end() ? nullptr : &*found;
  }

  void RunCommand() {
    const Relay* log = Find(PipeOption::kStandardError);
    const auto kind = [](const Relay* relay) { return relay ? ChildStreams::kPipe : ChildStreams::kNothing; };
    auto child = ChildProcess::Start(
        command_, {ChildStreams::kPipe, kind(Find(PipeOption::kStandardOutput)), kind(log)});
    const std::string lastLine =
        child ? fmt::format("{}{}", kExitCodeLine, Serve(*child)) : child.error().message;
    // The log ends last: the app takes its end for the end of the run, and stops reading.
    if (!log) return;
    Await(std::async(std::launch::async, [&] { return log->app->Write(AsBytes("\n" + lastLine + "\n")); }),
          [this] { return ShouldExit(); });
  }

  /// Relays until the program has ended and the app has all that it wrote. Gives its exit code.
  int Serve(ChildProcess& child) {
    std::vector<std::future<void>> copies;
    for (const Relay& relay : relays_) {
      copies.push_back(std::async(std::launch::async, [&] {
        if (relay.program) return relay.CopyData();
        const bool isLog = relay.option.StdMode == PipeOption::kStandardError;
        Pipe& stream = isLog ? child.errors() : child.output();
        if (relay.Copy(stream, *relay.app)) return;
        appHasGone_ = true;
        ReadToEnd(stream);  // or the program would block before it has closed its files
      }));
    }

    while (!child.Wait(kPoll) && !ShouldExit()) continue;
    const bool asked = child.exitCode() || child.input().Write(AsBytes("q"));
    child.input().Close();
    // Nothing else reaches a program on Windows: one that could not be asked has no grace to wait for.
    const int code = asked ? child.Stop(kConnectorGrace) : child.Kill();

    for (const Relay& relay : relays_) {
      if (relay.program) relay.program->Release();
      if (relay.isInput()) relay.app->Release();
    }
    for (const auto& copy : copies) Await(copy, [this] { return ShouldExit(); });
    return code;
  }

  const std::string readyMarker_;
  std::vector<Relay> relays_;
  std::vector<std::string> command_;
  std::atomic<bool> appHasGone_ = false;
};

}  // namespace
}  // namespace velmix

int main() {
  using namespace velmix;
  try {
    std::vector<std::string> arguments = SplitCommandLine(OwnCommandLine());
    for (std::string& argument : arguments) argument = RevealArgument(argument);
    Connector(arguments).Run();
    return 0;
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "NamedPipeConnecter: %s\n", exception.what());
    return 1;
  }
}
