/*
 * Drives the app with scripted steps that put titles on plain blue clips and on a photo, then,
 * except in the font test, judges the outcome by the colour of pixels. The tests join strings of
 * steps and hand them to Completes for a whole run, or to a Journey where later steps build on the
 * state that earlier ones left. InkIn measures where a colour lies, PreviewedInk does so inside
 * the clip as the preview showed it, and ExpectAlike compares that with an exported picture. Both
 * measures are fractions of the picture, so the sizes of window and export need not match.
 */
#include <fmt/core.h>

#include <cmath>

#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

// The generated clip is 0x0000D0, a blue of 208. The limits of 40 on red and green drop pixels
// that a title's edge has blended into.
bool IsClip(Rgba pixel) { return pixel.b > 150 && pixel.r < 40 && pixel.g < 40; }
/// Halfway from the clip's blue to the swatch's colour will do.
bool IsYellow(Rgba pixel) { return pixel.r > 128 && pixel.g > 107 && pixel.b < 110; }
// Green under 90 keeps this apart from IsYellow, which needs more than 107, so no pixel counts as
// both.
bool IsRed(Rgba pixel) { return pixel.r > 180 && pixel.g < 90 && pixel.b < 110; }

// Ends in a newline, as the other fragments of steps do, so that more steps can be joined on
// directly.
constexpr char kYellow[] = "tap TextTabs/Colour\ntap Brights/2\n";
constexpr char kRed[] = "tap TextTabs/Colour\ntap Brights/4\n";

/// Where some colour lies in a picture, and how much of it there is, all as fractions of that picture.
struct Ink {
  Rect box;
  float cover = 0;
};

// Measures in fractions of `within`, which is itself given in fractions of the picture. In a
// picture 840 wide with `within` from 0.25 and 0.5 wide, one pixel is 1/420 and column 210 lies at
// 0. Without a match the cover is exactly 0 and the box means nothing, so a test for absence must
// look at the cover.
Ink InkIn(const Bitmap& picture, bool (*matches)(Rgba), Rect within = {0, 0, 1, 1}) {
  const auto width = static_cast<float>(picture.width()), height = static_cast<float>(picture.height());
  const Vec2 pixel{1 / (within.width * width), 1 / (within.height * height)};
  Vec2 least{1, 1}, most;
  Ink ink;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Vec2 at = Vec2{x - within.x * width, y - within.y * height} * pixel;
      // A pixel belongs to `within` if its centre does, which keeps rounding at the borders from
      // deciding.
      if (!Rect{0, 0, 1, 1}.Contains(at + pixel * 0.5f) || !matches(picture.at(x, y))) continue;
      least = {std::min(least.x, at.x), std::min(least.y, at.y)};
      // The far edge of the pixel counts, so a single matching pixel has a box one pixel wide
      // instead of an empty one.
      most = {std::max(most.x, at.x + pixel.x), std::max(most.y, at.y + pixel.y)};
      ink.cover += pixel.x * pixel.y;
    }
  }
  ink.box = Rect::Of(least, most - least);
  return ink;
}

// The first check is needed because two empty pictures would pass the second one. An edge may be
// off by 0.012, which is under 8 pixels of a width of 640.
void ExpectAlike(const Ink& exported, const Ink& previewed) {
  const auto edges = [](const Rect& box) { return std::array{box.x, box.y, box.right(), box.bottom()}; };
  EXPECT_GT(exported.cover, 0.001f);
  EXPECT_NEAR(exported.cover, previewed.cover, 0.2f * previewed.cover);
  EXPECT_THAT(edges(exported.box), testing::Pointwise(testing::FloatNear(0.012f), edges(previewed.box)));
}

class TitleJourney : public VideoJourneyTest {
 protected:
  /// The steps that open a plain blue clip and start a title on it.
  std::string OpenClip(const std::string& size = "640x360", int seconds = 1, int rotation = 0) {
    Ffmpeg({"-f", "lavfi", "-i", fmt::format("color=0x0000D0:s={}:r=10:d={}", size, seconds),
            temp / "flat.mp4"});
    // Copies the stream unchanged and sets only the rotation, so the stored frames keep their size
    // whichever way they are to be shown.
    Ffmpeg({"-i", temp / "flat.mp4", "-c", "copy", "-metadata:s:v", fmt::format("rotate={}", rotation),
            temp / "clip.mp4"});
    return Opening("clip.mp4") + "wait Preview\ngone PictureStatus\ntap Tools/Text\n" + NewTitle();
  }
  static std::string NewTitle() { return "tap AddText\nsee Type here\n"; }

  std::vector<Bitmap> ExportedFrames() const { return DecodeFrames(Exported()); }
  Ink PreviewedInk(std::string_view shot) const {
    // Finds the clip by its blue first and measures the yellow within that box. The blue must
    // therefore reach the clip's edges in the shot, and nothing else in the window may pass
    // IsClip.
    const Bitmap window = PictureIn(shot);
    return InkIn(window, IsYellow, InkIn(window, IsClip).box);
  }
};

TEST_F(TitleJourney, ATitleIsExportedWhereAndAsLargeAsItWasPreviewed) {
  struct Case {
    std::string clip;
    int rotation;
    std::string window;
  };
  for (const Case& c :
       {Case{"640x360", 0, "420x860"}, {"640x360", 90, "320x568"}, {"360x640", 180, "900x700"}}) {
    SCOPED_TRACE(c.clip + " in " + c.window);
    // The Music tool is higher, so the preview changes its size under the title.
    ASSERT_TRUE(Completes(OpenClip(c.clip, 1, c.rotation) +
                              "type Where does this line break?\ntap Fonts/6\n" + kYellow +
                              "drag TurnTitle -20 6\ndrag Titles/1 -12 -30\ntap Tools/Music\n" +
                              "shot preview.png\n" + kExporting,
                          {"--size", c.window, "--scale", "2"}));
    // At ten frames a second, frame 5 is half a second into the clip of one second.
    const Ink exported = InkIn(ExportedFrames().at(5), IsYellow);
    ExpectAlike(exported, PreviewedInk("preview.png"));
    EXPECT_LT(exported.box.centre().y, 0.47f) << "it was dragged upwards";
  }
}

TEST_F(TitleJourney, APhotoIsSavedWithItsTitleAsPreviewed) {
  Ffmpeg({"-f", "lavfi", "-i", "color=0x0000D0:s=1502x1000", "-frames:v", "1", temp / "photo.png"});
  ASSERT_TRUE(Completes("pick photo.png\ntap PickPhoto\nwait Preview\ngone PictureStatus\ntap Tools/Text\n" +
                            NewTitle() + kYellow + "type Styled first\ndrag Titles/1 40 60\n" +
                            "gone TextTabs/Animate\ntap Deselect\nshot preview.png\n" + kExporting,
                        {"--scale", "2"}));
  ExpectAlike(InkIn(PictureIn("Pictures/Velmix/Velmix.jpg"), IsYellow), PreviewedInk("preview.png"));
}

TEST_F(TitleJourney, AnAnimationPlaysInAndOutWithinTheTrimRangeAsPreviewed) {
  // Listening to a track pauses the video, at which point the position can be set exactly.
  ASSERT_TRUE(
      Completes(OpenClip("640x360", 6) + "type TYPEWRITER\n" + kYellow +
                "tap TextTabs/Animate\ntap Animations/2\ntap Tools/Trim\nset Trim 1 5\ntap Tools/Music\n"
                "tap Tracks/1/Listen\nset Position 1.5\nsee 0:00.5 /\nshot preview.png\n" +
                kExporting));
  // The trim from 1 to 5 leaves 4 seconds, or 40 frames. Position 1.5 in the clip is 0.5 in the
  // range, which is frame 5, so the shot and that frame show the same moment of the animation.
  const std::vector<Bitmap> frames = ExportedFrames();
  ASSERT_EQ(frames.size(), 40u);
  // Frame 20 is in the middle of the range, where the whole word stands, and gives the width that
  // the partial ones are divided by.
  const Ink early = InkIn(frames[5], IsYellow), whole = InkIn(frames[20], IsYellow);
  EXPECT_EQ(InkIn(frames.front(), IsYellow).cover, 0);
  ExpectAlike(early, PreviewedInk("preview.png"));
  EXPECT_NEAR(early.box.width / whole.box.width, 0.65, 0.1) << "six letters of ten";
  EXPECT_NEAR(InkIn(frames.back(), IsYellow).box.width / whole.box.width, 0.1, 0.05) << "one letter";
}

TEST_F(TitleJourney, NeitherLookNorFilterTouchesATitlesColour) {
  // All eight entries are black, so a look applied to the title as well would darken it far beyond
  // the tolerance of 6 below.
  temp.Write("black.cube", "LUT_3D_SIZE 2\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n");
  ASSERT_TRUE(Completes("pick black.cube\ntap ImportCube\nwait Category\n" + OpenClip() +
                        "type I\nset TextSize 360\n" + kRed +
                        "tap Tools/Looks\ntap Looks/1\ntap Tools/Filters\ntap Filters/3\n" + kExporting));
  const Bitmap frame = std::move(ExportedFrames().front());
  // The clip's own blue is 208, so this proves that the grading reached the picture. Without it
  // the check of the title's colour would show nothing.
  EXPECT_LT(frame.at(20, 20).b, 100);
  const Rgba ink = frame.at(320, 180);
  EXPECT_THAT((std::array<float, 3>{1.f * ink.r, 1.f * ink.g, 1.f * ink.b}),
              testing::Pointwise(testing::FloatNear(6), {0xFF, 0x3B, 0x30}));
}

TEST_F(TitleJourney, ControlsActOnTheSelectedTitleAndOrderAndDeletionReachTheExport) {
  Journey journey(home);
  // Leaves the result screen after each export, so that the next steps start in the editor with
  // the titles and the selection as they were. The frame is returned by value, moved out before
  // the temporary vector is gone.
  const auto exportAfter = [&](const std::string& steps) {
    EXPECT_TRUE(journey.Do(steps + kExporting + "tap Back\ngone Result\n"));
    return std::move(ExportedFrames().front());
  };
  // A yellow stroke in the middle, and over it a longer red one that is bolder.
  const Bitmap covered = exportAfter(OpenClip() + "type I\nset TextSize 200\n" + kYellow + NewTitle() +
                                     "type I\n" + kRed + "tap TextTabs/Font\nset TextSize 360\n" +
                                     "tap TextTabs/Style\ntap Bold\ndrag Titles/2 0 -47\n");
  EXPECT_EQ(InkIn(covered, IsYellow).cover, 0);

  // The red title is still selected from the steps before, so it goes behind the yellow one. Being
  // longer, it still shows around it.
  const Bitmap inFront = exportAfter("tap SendBackward\n");
  EXPECT_TRUE(IsYellow(inFront.at(320, 180)));
  EXPECT_GT(InkIn(inFront, IsRed).cover, 0.005f);

  const Bitmap alone = exportAfter("tap DeleteTitle\n");
  EXPECT_EQ(InkIn(alone, IsRed).cover, 0);

  const Bitmap shaded = exportAfter(
      "tap Titles/1\ntap TextTabs/Shadow\nset ShadowOpacity 100\nset ShadowX -27\nset ShadowY 0\n");
  // A negative X puts the shadow on the left: 16 pixels left of the middle is dark, and the same
  // distance to the right is still the clip's blue.
  EXPECT_LT(shaded.at(320 - 16, 180).b, 60);
  EXPECT_TRUE(IsClip(shaded.at(320 + 16, 180)));
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(TitleJourney, AnyTextIsShownAsTypedAndAnEmptyOneLeavesNoTrace) {
  // Ends up as 834 repeats of 12 characters, 10,008 in all.
  std::string endless;
  while (endless.size() < 10'000) endless += "lorem ipsum ";
  Journey journey(home);
  ASSERT_TRUE(journey.Do(OpenClip() + kYellow + "tap TextTabs/Animate\ntap Animations/8\n" + kExporting));
  // Nothing has been typed, so the frame must have exactly as much blue as the source, without the
  // hint text or a trace of the animation.
  EXPECT_EQ(InkIn(ExportedFrames().at(5), IsClip).cover,
            InkIn(DecodeFrames(temp / "clip.mp4").at(5), IsClip).cover);

  // If the tag were taken as markup, a single letter would remain, far narrower than half the
  // picture.
  ASSERT_TRUE(journey.Do(std::string("tap Back\ntap Titles/1\ntype <color=#FF0000>é\n") + kExporting));
  EXPECT_GT(InkIn(ExportedFrames().at(5), IsYellow).box.width, 0.5f);

  ASSERT_TRUE(journey.Do("tap Back\ntap Titles/1\ntype " + endless + "\n" + kExporting));
  EXPECT_LT(InkIn(ExportedFrames().at(5), IsClip).cover, 0.8f);
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(TitleJourney, FontsAreListedInEveryVisitAndAFailureIsExplained) {
  ScriptedServer server;
  const std::string settings = "[ads]\nenabled = false\n" + server.SettingsText();
  home.WriteSettings(settings);
  const std::string visit = OpenClip() + "tap Fonts/8\nsee Lobster\n";
  EXPECT_TRUE(Completes(visit + "tap Back\n" + visit)) << "the app's own fonts";

  server.Route("/fonts", {.body = R"({"data":[{"ListFont":[{"LinkTtfURL":"/fonts.zip"}]}]})"});
  // The bundle that the list names has no route yet, so the download itself fails. Adding one with
  // a broken body later, while the app runs, lets the retry get as far as opening it.
  home.WriteSettings(settings + "fonts_path = \"/fonts\"\n");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(OpenClip() + "see The fonts could not be downloaded\n"));
  server.Route("/fonts.zip", {.body = "broken"});
  ASSERT_TRUE(journey.Do("tap FontsFailed\nsee The font bundle does not open\n"));
  EXPECT_TRUE(Completed(journey.Finish()));
}

}  // namespace
}  // namespace velmix
