// The LUT kernel on a photographic 1080p frame with a 33-point look, beside FFmpeg's lut3d filter.

#include <fmt/core.h>
#include <hwy/targets.h>

#include <thread>

#include "bench/support/measure.h"
#include "bench/support/repeat.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/base/thread_pool.h"
#include "engine/color/cube_text.h"
#include "engine/color/fast/fast_lut_kernel.h"
#include "engine/color/grade_picture.h"

namespace velmix::bench {
namespace {

// PeerMilliseconds runs one frame more than this and divides by this many, since the extra frame
// cancels out against its run of a single frame.
constexpr int kFrames = 60;
constexpr int kRuns = 5;

// The pool gets one worker fewer than `threads`, as the calling thread counts for one: 1 makes a
// pool without workers, 8 makes one with seven. It is built before SecondsPerCall starts, so that
// starting the threads is not part of the figure.
double OurMilliseconds(const Bitmap& frame, const Lut& lut, int threads, int quarterTurns = 0) {
  ThreadPool workers(threads - 1);
  return 1000 * SecondsPerCall([&] { GradePicture(frame, &lut, quarterTurns, FastLutKernel(), workers); });
}

/// What lut3d adds to a frame. Both runs load the cube and grade a first frame, so that is not counted.
double PeerMilliseconds(const Bitmap& frame, const Bitmap& strip) {
  // Must outlive both perFrame calls below, as every ffmpeg run reads its frame and its cube from
  // this folder, which goes when the function returns.
  const Scratch scratch;
  const std::string raw = scratch.Write("frame.rgba", frame.bytes());
  const std::string cube = scratch.Write("look.cube", AsBytes(CubeText(strip, "Look")));
  const auto seconds = [&](const std::string& filter, int frames) {
    const auto run = [&] {
      // -stream_loop counts the repeats after the first pass, hence `frames - 1`: 61 frames need
      // 60 repeats, and a single frame needs 0.
      return RunProgram({"ffmpeg",
                         "-v",
                         "error",
                         "-filter_threads",
                         "1",
                         "-threads",
                         "1",
                         "-stream_loop",
                         std::to_string(frames - 1),
                         "-f",
                         "rawvideo",
                         "-pixel_format",
                         "rgba",
                         "-video_size",
                         fmt::format("{}x{}", frame.width(), frame.height()),
                         "-i",
                         raw,
                         "-vf",
                         filter,
                         "-f",
                         "null",
                         "-"})
          .cost;
    };
    return BestOf(kRuns, run).seconds;
  };
  const auto perFrame = [&](const std::string& filter) {
    // If 61 frames take 1.3 s and one takes 0.1 s, the other 60 took 1.2 s, which is 20 ms each.
    return (seconds(filter, kFrames + 1) - seconds(filter, 1)) * 1000 / kFrames;
  };
  // The null filter passes frames on untouched, so its time is that of reading and discarding
  // them. Taking it away leaves the filter's own share.
  return perFrame("lut3d=interp=trilinear:file=" + cube) - perFrame("null");
}

void Run() {
  const Bitmap frame = PhotographicFrame();
  const Bitmap strip = FilmLook();
  const Lut lut{strip};

  const double peer = PeerMilliseconds(frame, strip);
  const double single = OurMilliseconds(frame, lut, 1);
  // Both times are turned into rates, so a higher ratio is better: 5 ms against 20 ms is 200
  // against 50 frames/s, a ratio of 4, which meets the target of 3.
  Compare("one thread", "frames/s", 1000 / single, "lut3d", 1000 / peer, AtLeast(3));
  Compare("one thread, strength 0.8", "frames/s", 1000 / OurMilliseconds(frame, {strip, 0.8f}, 1), "lut3d",
          1000 / peer);
  Compare("one thread, with a quarter turn", "frames/s", 1000 / OurMilliseconds(frame, lut, 1, 1), "lut3d",
          1000 / peer);
  // Measured against our own single thread, so the ratio is the speed-up. The processor count is
  // printed because threads beyond it can't add much.
  for (const int threads : {2, 4, 8}) {
    Compare(fmt::format("{} threads on {} processors", threads, std::thread::hardware_concurrency()),
            "frames/s", 1000 / OurMilliseconds(frame, lut, threads), "one thread", 1000 / single);
  }
  for (const auto target : hwy::SupportedAndGeneratedTargets()) {
    if (target == HWY_SCALAR) continue;  // the reference kernel stands in there
    // This limits Highway's dispatch for the whole process and stays in force after the loop.
    // Anything measured below would run on the last target, so the loop has to come last.
    hwy::SetSupportedTargetsForTest(target);
    Compare(fmt::format("one thread, {}", hwy::TargetName(target)), "frames/s",
            1000 / OurMilliseconds(frame, lut, 1), "lut3d", 1000 / peer);
  }
}

}  // namespace
}  // namespace velmix::bench

int main() { velmix::bench::Run(); }
