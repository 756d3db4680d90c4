/*
 * Takes the wall time, CPU time and peak memory of work, either in this process or in a child
 * program. Measure reads the process's own usage before and after the work and subtracts, while
 * RunProgram takes the usage that the system hands over with the child's exit. Both go through
 * CostOf, so their figures have the same units and can be compared. BestOf repeats either kind.
 */
#include "bench/support/measure.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "bench/support/workload.h"
#include "engine/io/files.h"

namespace velmix::bench {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Cost CostOf(const rusage& usage, double seconds) {
  // A timeval of 2 s and 500000 µs becomes 2.5. Linux gives the peak in kilobytes, hence the
  // division by 1024.
  const auto inSeconds = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
  return {seconds, inSeconds(usage.ru_utime) + inSeconds(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

Cost OwnCostSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return CostOf(usage, Now());
}

}  // namespace

Cost Measure(const std::function<void()>& work) {
  const Cost before = OwnCostSoFar();
  work();
  const Cost after = OwnCostSoFar();
  // The peak is a high-water mark and can't be subtracted, so it may stem from before the work.
  return {after.seconds - before.seconds, after.cpuSeconds - before.cpuSeconds, after.peakMegabytes};
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input) {
  const Scratch scratch;
  const std::string inputFile = scratch.Write("input", AsBytes(input));
  // Made here because the child opens it without O_CREAT. A file, unlike a pipe, can't fill up and
  // block the child while the parent waits.
  const std::string outputFile = scratch.Write("output", {});
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  // Not posix_spawn: its child shares our memory until it starts, and so inherits our peak as its own.
  const double start = Now();
  const pid_t child = fork();
  if (child == 0) {
    // The copies that dup2 makes don't inherit O_CLOEXEC, so they survive the exec while the
    // descriptors they came from close.
    dup2(open(inputFile.c_str(), O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    dup2(open(outputFile.c_str(), O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
    execvp(arguments[0], arguments.data());
    // Reached only if the program can't be started. It skips the exit handlers inherited from the
    // parent, which then sees the status 0x7f00 and throws.
    _exit(127);
  }
  int status = -1;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
    throw std::runtime_error(fmt::format("{} failed with the wait status {:#x}", argv[0], status));
  }
  const Cost cost = CostOf(usage, Now() - start);
  return {cost, std::string(AsText(*ReadFile(outputFile)))};
}

// Runs at least once, whatever `runs` says. CPU time and peak are those of the fastest run, not
// the lowest of each.
Cost BestOf(int runs, const std::function<Cost()>& run) {
  Cost best = run();
  for (int i = 1; i < runs; ++i) {
    if (const Cost cost = run(); cost.seconds < best.seconds) best = cost;
  }
  return best;
}

}  // namespace velmix::bench
