#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmix::bench {

/// What a piece of work took.
struct Cost {
  double seconds = 0;
  /// User and system time, of all its threads.
  double cpuSeconds = 0;
  /// The most resident memory that the process ever held.
  double peakMegabytes = 0;
};

/// Runs `work` in this process.
Cost Measure(const std::function<void()>& work);

struct ProgramRun {
  /// With the children that the program waited for: their CPU time is added, and the peak is the largest
  /// process's.
  Cost cost;
  /// Its standard output.
  std::string output;
};

/// Runs a program from the search path to its end, with `input` as its standard input. Throws unless it exits
/// with 0: a failed run must never pass for a fast one.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input = {});

/// The fastest of several runs, which is the one that the rest of the machine disturbed least.
Cost BestOf(int runs, const std::function<Cost()>& run);

}  // namespace velmix::bench
