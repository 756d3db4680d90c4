// The photo editor on a 12-megapixel photo: the real app under the journey driver, beside FFmpeg's lut3d.

#include <stdexcept>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "tests/journey/runner/journey.h"

namespace velmix::bench {
namespace {

constexpr int kRuns = 3;

JourneyOutcome Edit(const UserHome& home, const std::string& steps) {
  JourneyOutcome outcome = RunJourney(home,
                                      "pick look.cube\ntap ImportCube\nwait Category\npick photo.jpg\ntap "
                                      "PickPhoto\ntap Looks/1\ntap Looks/1\nsleep 1\n" +
                                          steps);
  if (outcome.exitCode != 0) throw std::runtime_error(outcome.log);
  return outcome;
}

void Save(const UserHome& home) {
  const Cost ours = BestOf(kRuns, [&] {
    return Cost{.seconds = Edit(home, "tap Export\nwait Result").SecondsOf("tap Export", "wait Result")};
  });
  const Cost peer = BestOf(kRuns, [&] {
    return RunProgram(home.Command({"ffmpeg", "-v", "error", "-y", "-i", "photo.jpg", "-vf",
                                    "lut3d=look.cube:interp=trilinear", "peer.png"}))
        .cost;
  });
  Compare("save, 4000 x 3000", "s", ours.seconds, "lut3d", peer.seconds, AtMost(1));
}

/// The window is painted only when the strength has changed, and then with the photo graded anew.
void Drag(const UserHome& home) {
  const auto steps = Edit(home, "count\ndrag Strength -100 0 0.7\ncount").steps;
  const auto &before = steps[steps.size() - 3], &after = steps.back();
  const auto pictures = [](const auto& step) { return ParseNumber(Split(step.text, ' ').back()).value(); };
  Report("dragging the strength", "frames/s",
         (pictures(after) - pictures(before)) / (after.seconds - before.seconds), AtLeast(30));
}

}  // namespace
}  // namespace velmix::bench

int main() {
  using namespace velmix;
  const bench::Scratch scratch;
  const UserHome home(scratch.path());
  scratch.Write("look.cube", AsBytes(CubeText(bench::FilmLook(), "Film")));
  scratch.Write("photo", bench::PhotographicFrame({4000, 3000}).bytes());
  bench::RunProgram(home.Command({"ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
                                  "4000x3000", "-i", "photo", "-q:v", "3", "photo.jpg"}));
  bench::Save(home);
  bench::Drag(home);
}
