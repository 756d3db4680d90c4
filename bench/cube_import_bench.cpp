// Importing a 65-point cube in the running app, beside FFmpeg loading it and grading one small frame.

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/color/cube_text.h"
#include "tests/journey/runner/journey.h"

// Drives the app through a scripted import and takes the time from the tap on the import button to
// the category panel, so the wait for the home screen and the pause before the tap don't count.
// The limit is the time of a whole FFmpeg run, its start included.
int main() {
  using namespace velmix;
  using namespace velmix::bench;
  constexpr int kRuns = 5;

  const Scratch scratch;
  const UserHome home(scratch.path());
  const std::string cube = scratch.Write("look.cube", AsBytes(CubeText(FilmLook(65), "Film")));

  const Cost ours = BestOf(kRuns, [&] {
    const JourneyOutcome journey =
        RunJourney(home, "wait Categories/9\nsleep 1\npick look.cube\ntap ImportCube\nwait Category");
    return Cost{.seconds = journey.SecondsOf("tap ImportCube", "wait Category")};
  });
  const Cost peer = BestOf(kRuns, [&] {
    // One frame of 64 by 64 is little to grade beside reading the cube's 65 x 65 x 65 = 274,625
    // entries.
    return RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "color=size=64x64", "-vf",
                       "lut3d=" + cube, "-frames:v", "1", "-f", "null", "-"})
        .cost;
  });
  Compare("import of a 65-point cube, tap to panel", "s", ours.seconds, "lut3d", peer.seconds, AtMost(1));
}
