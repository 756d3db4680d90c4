// What the real app costs while its home screen is open and nobody touches it.

#include <ctime>
#include <stdexcept>
#include <thread>

#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "tests/journey/runner/journey.h"
#include "tests/journey/runner/virtual_display.h"

namespace {

/// Of all its threads.
double CpuSeconds(const velmix::ChildProcess& process) {
  clockid_t clock{};
  timespec time{};
  // An app that has ended must fail the benchmark, since it would otherwise look perfectly idle.
  if (process.exitCode() || clock_getcpuclockid(process.id(), &clock) != 0 ||
      clock_gettime(clock, &time) != 0) {
    throw std::runtime_error("the app is not running");
  }
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

}  // namespace

int main() {
  using namespace velmix;
  constexpr std::chrono::duration<double> kSettling(4), kWatched(15);

  const bench::Scratch scratch;
  const VirtualDisplay display;
  UserHome home(scratch.path());
  home.environment = display.Environment();
  const ChildProcess app = *ChildProcess::Start(home.Command({VELMIX_PROGRAM_DIR "/velmix"}));
  display.WaitForPaintedWindow("Velmix");
  // The first reading comes four seconds after the window is painted, which keeps the work of
  // starting up out of the difference.
  std::this_thread::sleep_for(kSettling);

  const double before = CpuSeconds(app);
  std::this_thread::sleep_for(kWatched);
  // CPU time over watched time: 0.15 s in the 15 s is 1 % of a core, just within the limit.
  // Several busy threads could add up to more than 100 %.
  bench::Report("idle window", "% of a core", (CpuSeconds(app) - before) / kWatched.count() * 100,
                bench::AtMost(1));
}
