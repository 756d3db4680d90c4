/*
 * Hands the work to Google Benchmark as its only registered benchmark and collects the result
 * through a reporter that prints nothing. The registry is cleared after each call, or the next one
 * would run the earlier work again and mix up the times.
 */
#include "bench/support/repeat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace velmix::bench {
namespace {

struct BestRun final : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield rows for the mean, median and the like, which are skipped here. The
      // time is per iteration and in the benchmark's unit, so kSecond below is what makes it
      // seconds.
      if (run.run_type == Run::RT_Iteration) seconds = std::min(seconds, run.GetAdjustedRealTime());
    }
  }

  double seconds = HUGE_VAL;
};

}  // namespace

double SecondsPerCall(const std::function<void()>& work) {
  const auto loop = [&work](benchmark::State& state) {
    while (state.KeepRunning()) work();
  };
  benchmark::RegisterBenchmark("work", loop)
      ->UseRealTime()
      ->Unit(benchmark::kSecond)
      ->MinTime(0.2)
      ->Repetitions(5);
  BestRun best;
  benchmark::RunSpecifiedBenchmarks(&best);
  benchmark::ClearRegisteredBenchmarks();
  return best.seconds;
}

}  // namespace velmix::bench
