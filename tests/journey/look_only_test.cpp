/*
 * Exports a clip by way of the LookOnly control and checks the file that this leaves in the album.
 * OpeningWithALook gives the steps that open a clip with a look chosen, and kRendering those that
 * start the render from there; the tests join them into scripts for the real app. They compare the
 * render with the usual export, check which looks bring up the control, and see what a crash or a
 * cancel leaves behind.
 */
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;

class LookOnly : public VideoJourneyTest {
 protected:
  // Doesn't wait for the end, so that a test can go on to a result, a notice or a cancel.
  static inline const std::string kRendering = "tap LookOnly\ntap ExportLookOnly\n";

  static std::string OpeningWithALook(std::string_view clip) {
    return "tap Categories/1\n" + Opening(clip) + "tap Looks/1\n";
  }

  void ExpectNoLeftovers() const {
    EXPECT_THAT(NamesIn(home.appData), Not(Contains(testing::AnyOf(EndsWith(".mp4"), EndsWith(".part")))));
  }
};

TEST_F(LookOnly, GivesTheColoursOfTheUsualExportForTheWholeClipWithItsSound) {
  // Nothing in the folders' or the clip's name may change the command or its filter graph.
  UserHome odd(temp / "it's \"a\" home: [1],2;\\3");
  odd.WriteSettings("[ads]\nenabled = false");
  const std::string clip = odd.path + "/-i a\nb\".mkv";
  Ffmpeg({"-f", "lavfi", "-i", "smptehdbars=s=320x180:r=10:d=2", "-f", "lavfi", "-i", "sine=d=2", "-pix_fmt",
          "yuv420p", "-colorspace", "bt709", "-c:a", "libopus", clip});

  // The trim to half a second would leave 5 of the 20 frames. That 20 are expected below shows
  // that it doesn't reach this render.
  ASSERT_TRUE(Completed(RunJourney(odd, OpeningWithALook(clip) + kExporting +
                                            "tap Back\ntap Tools/Trim\nset Trim 0.5 1\n" + kRendering +
                                            "wait Result")));
  const auto names = NamesIn(odd.path + "/DCIM/Velmix");
  // Must hold before the names are indexed. The usual export ran first and is taken to have the
  // first name.
  ASSERT_EQ(names.size(), 2);
  const std::string usual = odd.path + "/DCIM/Velmix/" + names[0],
                    alone = odd.path + "/DCIM/Velmix/" + names[1];
  const auto frames = DecodeFrames(alone);
  ASSERT_EQ(frames.size(), 20);
  const std::string kColours = "stream=pix_fmt,color_range,color_space,color_transfer,color_primaries";
  EXPECT_EQ(Probe(alone, kColours, "v"), "yuv420p\ntv\nbt709\nbt709\nbt709");
  EXPECT_EQ(Probe(usual, kColours, "v"), Probe(alone, kColours, "v"));
  EXPECT_NEAR(static_cast<double>(DecodeSamples(alone).size()) / 48000, 2, 0.1);

  const Bitmap expected = std::move(DecodeFrames(usual)[10]);
  // Nine points along one row, from x = 20 to x = 300. Both files went through a lossy encoder,
  // hence the 4 levels of leeway.
  for (int x = 20; x < 320; x += 35) {
    const Rgba a = frames[10].at(x, 50), b = expected.at(x, 50);
    EXPECT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 4) << "at " << x;
  }
  EXPECT_THAT(NamesIn(odd.appData), Not(Contains(EndsWith(names[1]))));
}

TEST_F(LookOnly, IsOfferedForLooksOfTheCatalogueAlone) {
  NumberedClip{.seconds = 1}.Write(temp / "clip.mp4");
  EXPECT_TRUE(Completes(OpeningWithALook("clip.mp4") +
                        "wait LookOnly\ntap Looks/0\ngone LookOnly\ntap Back\n" + kImporting +
                        Opening("clip.mp4") + "tap Looks/1\ngone LookOnly"));
}

TEST_F(LookOnly, AFailedOrCancelledRenderLeavesNothingAndTheNextOneWorks) {
  NumberedClip{.seconds = 1}.Write(temp / "clip.mp4");
  // Acts on commands that mention lut3d alone. The switches are files in the home, so the test can
  // set them while the app runs. A kill -9 gives the process no chance to remove its partial file,
  // and exec puts the sleep in the shell's own process, so that ending that one ends the sleep
  // too.
  WrapFfmpeg(R"(case "$*" in *lut3d*)
  if [ -e "$HOME/crash" ]; then : >"$HOME/.local/share/velmix/.plugin-render.part"; kill -9 $$; fi
  if [ -e "$HOME/stall" ]; then exec sleep 600; fi
esac)");
  Journey journey(home);
  temp.Write("crash", "");
  ASSERT_TRUE(journey.Do(OpeningWithALook("clip.mp4") + kRendering +
                         "wait Notice\nsee The export failed\ngone Progress\ngone Preparing"))
      << journey.Finish().log;
  ExpectNoLeftovers();

  // One rename turns the crash off and the stall on.
  ASSERT_TRUE(RenameFile(temp / "crash", temp / "stall"));
  ASSERT_TRUE(journey.Do(kRendering + "tap Progress/Cancel\ngone Progress\ngone Preparing"))
      << journey.Finish().log;
  ExpectNoLeftovers();
  EXPECT_THAT(NamesIn(Album()), IsEmpty());

  RemoveFile(temp / "stall");
  ASSERT_TRUE(journey.Do(kRendering + "wait Result")) << journey.Finish().log;
  EXPECT_EQ(DecodeFrames(Exported()).size(), 30);
}

}  // namespace
}  // namespace velmix
