// The app's resident memory over fifty rounds of pick, export and back.

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "tests/journey/runner/journey.h"

namespace {

// Repeats pick, export and return in one app process, and reads its resident memory from /proc
// after each round, once the picker is back. Memory that rounds leave behind would raise the last
// ten readings above those of rounds 11 to 20, and 1.1 times is the limit. A process that has
// ended has no VmRSS entry, which is an error here and not a reading of zero.
double ResidentMegabytes(int process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string word; status >> word;) {
    if (double kilobytes = 0; word == "VmRSS:" && status >> kilobytes) return kilobytes / 1024;
  }
  throw std::runtime_error("the app has ended");
}

}  // namespace

int main() {
  using namespace velmix;
  using namespace velmix::bench;
  const Scratch scratch;
  const UserHome home(scratch.path());
  home.WriteSettings("[ads]\nenabled = false");
  RunProgram(home.Command({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=s=1280x720:r=10:d=1", "-f",
                           "lavfi", "-i", "sine=d=1", "-pix_fmt", "yuv420p", "clip.mp4"}));

  Journey journey(home);
  std::vector<double> resident;
  while (resident.size() < 50) {
    if (!journey.Do("pick clip.mp4\ntap PickVideo\ntap Export\nwait Result\ntap Done\nwait PickVideo")) {
      throw std::runtime_error(journey.Finish().log);
    }
    resident.push_back(ResidentMegabytes(journey.process().id()));
  }
  // `first` counts from zero, so 10 stands for rounds 11 to 20. The least of ten ignores passing
  // peaks.
  const auto leastOfTen = [&](int first) {
    return *std::min_element(resident.begin() + first, resident.begin() + first + 10);
  };
  Compare("memory in rounds 41 to 50", "MB", leastOfTen(40), "rounds 11 to 20", leastOfTen(10), AtMost(1.1));
}
