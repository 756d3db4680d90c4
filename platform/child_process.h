#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/base/result.h"
#include "platform/pipe.h"

namespace velmix {

/// Where each stream of a child leads. The child has no descriptor besides these.
struct ChildStreams {
  enum Kind { kNothing, kOurs, kPipe };

  Kind input = kNothing;
  Kind output = kNothing;
  Kind errors = kNothing;
  /// A further pipe that the child writes, as its descriptor 3. POSIX only.
  bool report = false;
};

/// A running child program. Destroying it kills the child and reaps it, and the child also ends with this
/// program, however that ends. Any thread may start one, and several may wait for it and end it at once.
///
/// An exit code is the child's own, or 128 plus the number of the signal that ended it.
class ChildProcess {
 public:
  /// Starts argv[0], from the search path unless it names a folder. No shell is involved.
  static Result<ChildProcess> Start(std::span<const std::string> argv, ChildStreams streams = {});

  ChildProcess(ChildProcess&&) noexcept;
  ChildProcess& operator=(ChildProcess&&) noexcept;
  ~ChildProcess();

  /// Each only for a stream that was started as a pipe. The pipes are released when the child ends, so
  /// reading one always comes to an end, with all that the child wrote.
  Pipe& input() const;
  Pipe& output() const;
  Pipe& errors() const;
  Pipe& report() const;

  int id() const;

  /// The exit code, or none if the child still runs after `limit`.
  std::optional<int> Wait(std::chrono::milliseconds limit) const;
  std::optional<int> exitCode() const { return Wait({}); }

  /// Asks the child to quit, and returns at once.
  void Interrupt();
  /// Ends the child by force and returns its exit code.
  int Kill();

  /// Asks the child to quit, and kills it after `grace`. Returns its exit code.
  int Stop(std::chrono::milliseconds grace);

 private:
  struct State;

  explicit ChildProcess(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

struct ProgramOutput {
  int exitCode = 0;
  std::string output;
  std::string errors;
};

/// Runs a program to its end. Fails if it can't be started, or is still running after `limit`.
Result<ProgramOutput> RunProgram(std::span<const std::string> argv, std::chrono::milliseconds limit);
/// The same, with `awaitExit` to wait for the child, up to `limit`: it gives the code to report, or none
/// for a child that runs on, which is then killed.
Result<ProgramOutput> RunProgram(std::span<const std::string> argv, std::chrono::milliseconds limit,
                                 const std::function<std::optional<int>(ChildProcess&)>& awaitExit);

}  // namespace velmix
