// Long use. For other random taps than the usual ones, set VELMIX_SEED, and VELMIX_TAPS for more of them.

#include <fmt/core.h>

#include <filesystem>

#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

// The default holds only for a variable that is not set. One that is set but empty gives an empty
// string.
std::string Variable(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value ? value : otherwise;
}

class Endurance : public VideoJourneyTest {
 protected:
  Endurance() {
    // A second at ten frames keeps each of the fifty exports short. The clip must be there before
    // FFmpeg takes the photo from its first frame.
    NumberedClip{.seconds = 1, .rate = "10"}.Write(temp / "clip.mp4");
    Ffmpeg({"-i", temp / "clip.mp4", "-frames:v", "1", temp / "photo.png"});
  }
};

TEST_F(Endurance, FiftyExportsLeaveThreadsAndDescriptorsFlat) {
  Journey journey(home);
  ASSERT_TRUE(journey.Do(kImporting + "tap Back"));
  // Counts the entries of the app's own /proc folder: "task" has one for each thread, "fd" one for
  // each open descriptor.
  const auto count = [&](const char* what) {
    return NamesIn(fmt::format("/proc/{}/{}", journey.process().id(), what)).size();
  };
  // The least of ten rounds leaves out what was only about to end.
  std::array<std::size_t, 5> threads, descriptors;
  threads.fill(SIZE_MAX);
  descriptors.fill(SIZE_MAX);
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(journey.Do(Opening("clip.mp4") + kExporting + "tap Done\nwait PickVideo"))
        << journey.Finish().log;
    // Rounds 0 to 9 share slot 0, and rounds 40 to 49 slot 4. Starting from SIZE_MAX, the first
    // count always replaces it.
    threads[round / 10] = std::min(threads[round / 10], count("task"));
    descriptors[round / 10] = std::min(descriptors[round / 10], count("fd"));
  }
  // Pools may still grow by a few. A leak in each round would add thirty.
  constexpr std::size_t kSlack = 4;
  // Were the listing to come back empty, 0 <= 0 + 4 would pass below without having measured
  // anything.
  ASSERT_GT(threads[1], 0);
  // Measured from the second ten rounds, so that what the app sets up once in the first ten does
  // not count as growth.
  EXPECT_LE(threads[4], threads[1] + kSlack) << testing::PrintToString(threads);
  EXPECT_LE(descriptors[4], descriptors[1] + kSlack) << testing::PrintToString(descriptors);
  EXPECT_EQ(NamesIn(Album()).size(), 50);
  EXPECT_TRUE(Completed(journey.Finish()));
}

struct Start {
  std::string name, steps;
};

class RandomTaps : public Endurance, public testing::WithParamInterface<Start> {};

TEST_P(RandomTaps, BreakNothing) {
  // Whatever is tapped, no other program opens.
  std::filesystem::permissions(temp.Write("bin/xdg-open", "#!/bin/sh\n"), std::filesystem::perms::owner_all);
  // The stub's folder comes first in PATH, so it is found before an installed xdg-open.
  home.environment.push_back("PATH=" + temp / "bin:" + Variable("PATH", ""));
  home.environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + temp / "no-bus");
  if (GetParam().name == "HomeWithAds") home.WriteSettings("");

  std::string script = GetParam().steps + "\n";
  // Lays in 36 answers for the file dialogs that the random taps may open.
  for (int i = 0; i < 12; ++i) script += "pick clip.mp4\npick photo.png\npick warm.cube\n";
  const std::string taps =
      fmt::format("random {} {}", Variable("VELMIX_TAPS", "600"), Variable("VELMIX_SEED", "1"));
  // Printed so that a failing run can be repeated with the same count and seed.
  fmt::print("{}\n", taps);
  EXPECT_TRUE(Completes(script + taps));
}

const std::string kVideo = "tap Categories/1\npick clip.mp4\ntap PickVideo\ntap Looks/1\n";

// The names become part of the test names, so they must be unique and without spaces. The test's
// body also compares with "HomeWithAds".
INSTANTIATE_TEST_SUITE_P(
    , RandomTaps,
    testing::Values(Start{"HomeWithAds", ""}, Start{"Video", kVideo},
                    Start{"Text", kVideo + "tap Tools/Text"},
                    Start{"Result", kVideo + "tap Export\nwait Result"},
                    Start{"Photo", "tap Categories/1\npick photo.png\ntap PickPhoto\ntap Looks/1"},
                    Start{"Compare", "pick photo.png\ntap ComparePhoto\nwait Export"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmix
