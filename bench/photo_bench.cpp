// The photo editor on a 12-megapixel photo: the real app under the journey driver, beside FFmpeg's lut3d.
// And the opening of a photo and the quit while the home screen decodes covers that repeat a scan thousands
// of times, beside the same with covers as encoders write them.

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "tests/journey/runner/journey.h"
#include "tests/support/qt/many_scans.h"
#include "tests/support/scripted_server.h"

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

/// Eight categories, each with a cover of 5120 pixels square in so many scans.
void ServeCovers(ScriptedServer& server, const UserHome& home, int scans) {
  const Bytes cover = WithScans(ProgressiveJpeg(Bitmap({5120, 5120}, {128, 128, 128})), scans);
  std::string list;
  for (int i = 1; i <= 8; ++i) {
    list += fmt::format(
        R"({}{{"IsActive":1,"Name":"Cover {}","LinkThumbnail":"/covers/{}.jpg","ListTemplate":[]}})",
        i == 1 ? "" : ",", i, i);
    server.Route(fmt::format("/covers/{}.jpg", i), {.body = std::string(AsText(cover))});
  }
  server.Route("/categories", {.body = R"({"data":[)" + list + "]}"});
  home.WriteSettings(server.SettingsText());
}

struct BehindCovers {
  double photoSeconds, quitSeconds;
};

/// The photo opens on the home screen's heels, and the quit comes while the covers are still being fetched.
BehindCovers OpenBehindCovers(const UserHome& home, int scans) {
  ScriptedServer server;
  ServeCovers(server, home, scans);
  std::filesystem::remove_all(home.appData);  // no cover comes from the cache
  const auto opening = RunJourney(home, "wait Categories/8\npick photo.jpg\ntap ComparePhoto\nwait Tag");
  if (opening.exitCode != 0) throw std::runtime_error(opening.log);
  std::filesystem::remove_all(home.appData);
  Journey quitting(home);
  if (!quitting.Do("wait Categories/8")) throw std::runtime_error(quitting.Finish().log);
  const Cost quit = Measure([&] { quitting.Finish(); });
  return {opening.SecondsOf("tap ComparePhoto", "wait Tag"), quit.seconds};
}

void BehindHostileCovers(const UserHome& home) {
  const BehindCovers hostile = OpenBehindCovers(home, 2000), usual = OpenBehindCovers(home, 10);
  Compare("photo behind covers of 2000 scans", "s", hostile.photoSeconds, "10 scans", usual.photoSeconds,
          AtMost(2));
  Compare("quit behind covers of 2000 scans", "s", hostile.quitSeconds, "10 scans", usual.quitSeconds,
          AtMost(2));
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
  bench::BehindHostileCovers(home);
}
