#include "platform/child_process.h"

#include <fmt/core.h>

#include <thread>

namespace velmix {

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  Interrupt();
  const auto code = Wait(grace);
  return code ? *code : Kill();
}

Result<ProgramOutput> RunProgram(std::span<const std::string> argv, std::chrono::milliseconds limit) {
  return RunProgram(argv, limit, [limit](ChildProcess& child) { return child.Wait(limit); });
}

Result<ProgramOutput> RunProgram(std::span<const std::string> argv, std::chrono::milliseconds limit,
                                 const std::function<std::optional<int>(ChildProcess&)>& awaitExit) {
  auto child = ChildProcess::Start(argv, {.output = ChildStreams::kPipe, .errors = ChildStreams::kPipe});
  if (!child) return child.error();

  ProgramOutput result;
  std::thread outputReader([&] { result.output = ReadToEnd(child->output()); });
  std::thread errorReader([&] { result.errors = ReadToEnd(child->errors()); });
  const auto code = awaitExit(*child);
  if (!code) child->Kill();
  outputReader.join();
  errorReader.join();

  if (!code) return Error{fmt::format("{} did not end within {} ms", argv.front(), limit.count())};
  result.exitCode = *code;
  return result;
}

}  // namespace velmix
