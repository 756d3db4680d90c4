/*
 * Checks the colours, shape and orientation of exported pictures, with FFmpeg's own decoding as
 * the reference in several tests. WritePatches makes a clip of four flat colours, one to a
 * quarter, and Quarters and PreviewQuarters sample them from a frame or a window shot in the same
 * order, so that Distance can compare any two. Sampling far from the borders between patches keeps
 * scaling and compression out of the result. The last test instead controls when a look arrives
 * and when the encoder may start.
 */
#include <fmt/core.h>

#include <array>

#include "desktop/image/png_writer.h"
#include "engine/color/lut_strip.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

constexpr Rgba kPatches[] = {{200, 40, 50}, {50, 180, 70}, {60, 70, 190}, {220, 170, 140}};

// The largest gap in red, green or blue; the first two patches differ by 150, 140 and 20, which
// gives 150.
int Distance(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// The colours in the middle of the picture's quarters, row by row.
std::array<Rgba, 4> Quarters(const Bitmap& picture) {
  const int x = picture.width() / 4, y = picture.height() / 4;
  return {picture.at(x, y), picture.at(3 * x, y), picture.at(x, 3 * y), picture.at(3 * x, 3 * y)};
}

/// The same around the middle of a window's preview.
std::array<Rgba, 4> PreviewQuarters(const Bitmap& window) {
  // The column follows the window's width but the row is fixed, so the preview must stay centred
  // near row 310, with each quarter reaching at least 60 pixels from the middle.
  const int x = window.width() / 2, y = 310, reach = 60;
  return {window.at(x - reach, y - reach), window.at(x + reach, y - reach), window.at(x - reach, y + reach),
          window.at(x + reach, y + reach)};
}

// The worst of the four counts, so one wrong patch can't be hidden by three good ones.
int Distance(const std::array<Rgba, 4>& a, const std::array<Rgba, 4>& b) {
  int most = 0;
  for (int i = 0; i < 4; ++i) most = std::max(most, Distance(a[i], b[i]));
  return most;
}

class VideoPicture : public VideoJourneyTest {
 protected:
  /// A third of a second of four patches.
  std::string WritePatches(const std::string& name, Size size = {128, 64},
                           const std::string& matrix = "bt709", const std::string& range = "tv") {
    Bitmap picture(size);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        // Integer division picks the half. In 128 by 64, the pixel (100, 40) gives 200 / 128 = 1
        // and 2 * (80 / 64) = 2, so patch 3. The inner brackets matter: without them the row would
        // be doubled before it is rounded down.
        picture.at(x, y) = kPatches[2 * x / size.width + 2 * (2 * y / size.height)];
      }
    }
    // yuv420p stores colour at half the width and height and so needs even sides; odd sizes keep
    // full colour resolution.
    const bool isEven = size.width % 2 == 0 && size.height % 2 == 0;
    // The filter converts the pixels and the later options label the stream. Both must name the
    // same matrix and range, or a player would decode other colours. One frame looped nine more
    // times makes ten.
    Ffmpeg({"-f",           "rawvideo",
            "-pix_fmt",     "rgba",
            "-s",           fmt::format("{}x{}", size.width, size.height),
            "-r",           "30",
            "-stream_loop", "9",
            "-i",           temp.Write("patches", AsText(std::as_const(picture).bytes())),
            "-vf",          fmt::format("scale=out_color_matrix={}:out_range={}", matrix, range),
            "-pix_fmt",     isEven ? "yuv420p" : "yuv444p",
            "-colorspace",  matrix,
            "-color_range", range,
            "-crf",         "1",
            temp / name});
    return temp / name;
  }
};

TEST_F(VideoPicture, GradesAsFfmpegDoesWhateverTheSourcesMatrixAndRange) {
  struct Case {
    std::string matrix, range;
    float strength;
  };
  for (const Case& c : {Case{"bt709", "tv", 1}, Case{"smpte170m", "tv", 1}, Case{"bt709", "pc", 0.6f}}) {
    SCOPED_TRACE(c.matrix + " " + c.range);
    const std::string clip = WritePatches("clip.mp4", {128, 64}, c.matrix, c.range);
    ASSERT_TRUE(Completes(kImporting + Opening("clip.mp4") +
                          fmt::format("tap Looks/1\ntap Looks/1\nset Strength {}\n", c.strength) +
                          kExporting));

    // Blends the graded copy over the source: at 0.6, a channel that the cube takes from 100 to
    // 150 ends at 130.
    const std::string grade =
        fmt::format("format=gbrp,split[a][b];[a]lut3d={}:interp=trilinear[c];[c][b]blend=all_opacity={}",
                    temp / "warm.cube", c.strength);
    const auto expected = Quarters(DecodeFrames(clip, grade).back());
    // Makes sure that the cube changes the patches visibly, since otherwise an export without any
    // grading could pass the next check.
    ASSERT_GT(Distance(expected, std::to_array(kPatches)), 20);
    EXPECT_LE(Distance(Quarters(DecodeFrames(Exported()).back()), expected), 3);
    // The labels are the same for each case, so a source in another matrix or range has to be
    // converted and not just passed on.
    EXPECT_EQ(
        Probe(Exported(), "stream=codec_name,pix_fmt,color_range,color_space,color_transfer,color_primaries"),
        "h264\nyuv420p\ntv\nbt709\nbt709\nbt709");
  }
}

TEST_F(VideoPicture, PreviewAndExportAreUprightAsAPlayerShowsTheClip) {
  const std::string stored = WritePatches("stored.mp4");
  for (const int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    // One name holds the word by which FFmpeg's log is searched for the rotation.
    const std::string clip = temp / (rotation == 90 ? "displaymatrix.mp4" : "clip.mp4");
    Ffmpeg({"-i", stored, "-c", "copy", "-metadata:s:v", fmt::format("rotate={}", rotation), clip});
    ASSERT_TRUE(Completes(Opening(clip) + "tap Play\nshot preview.png\n" + kExporting));

    // FFmpeg applies the rotation when it decodes, so this frame is the upright reference for both
    // export and preview.
    const Bitmap played = std::move(DecodeFrames(clip).front());
    const Bitmap exported = std::move(DecodeFrames(Exported()).front());
    EXPECT_EQ(exported.size(), (rotation % 180 == 0 ? Size{128, 64} : Size{64, 128}));
    EXPECT_LE(Distance(Quarters(exported), Quarters(played)), 3);
    EXPECT_LE(Distance(PreviewQuarters(PictureIn("preview.png")), Quarters(played)), 3);
  }
}

TEST_F(VideoPicture, APresetReachesTheFileAndThePreviewIsLiveForASecondExport) {
  WritePatches("clip.mp4");
  ASSERT_TRUE(Completes(Opening("clip.mp4") + kExporting +
                        "tap Back\ntap Tools/Filters\ntap Filters/3\nshot preview.png\n" + kExporting));

  const auto names = NamesIn(Album());
  ASSERT_THAT(
      names, testing::AllOf(testing::SizeIs(2), testing::Each(testing::MatchesRegex("LUT-[0-9]{18}\\.mp4"))));
  // Relies on the names being listed in the order of the exports, the plain one first.
  const auto plain = Quarters(DecodeFrames(Album() + "/" + names[0]).front());
  const auto filtered = Quarters(DecodeFrames(Album() + "/" + names[1]).front());
  EXPECT_LE(Distance(plain, std::to_array(kPatches)), 3);
  EXPECT_GT(Distance(filtered, plain), 12);
  EXPECT_LE(Distance(filtered, PreviewQuarters(PictureIn("preview.png"))), 3);
}

TEST_F(VideoPicture, PixelsThatAreNotSquareKeepTheirShape) {
  Ffmpeg({"-i", WritePatches("square.mp4"), "-aspect", "4:3", "-c", "copy", "-metadata:s:v", "rotate=90",
          temp / "clip.mp4"});
  ASSERT_TRUE(Completes(Opening("clip.mp4") + kExporting));
  // At 4:3, the 128 by 64 pixels are each 2:3 in shape. Turned by 90 degrees they are 3:2, so 64
  // by 128 is shown as 96 to 128, or 3:4.
  EXPECT_EQ(Probe(Exported(), "stream=width,height,display_aspect_ratio"), "64\n128\n3:4");
}

TEST_F(VideoPicture, AnOddSideLosesOnePixel) {
  WritePatches("clip.mp4", {129, 65});
  ASSERT_TRUE(Completes(Opening("clip.mp4") + kExporting));
  const auto frames = DecodeFrames(Exported());
  ASSERT_EQ(frames.size(), 10);
  EXPECT_EQ(frames.back().size(), (Size{128, 64}));
  EXPECT_LE(Distance(Quarters(frames.back()), std::to_array(kPatches)), 3);
}

using LateLook = VideoJourneyTest;

TEST_F(LateLook, StaysOutOfTheExportThatIsUnderWay) {
  // Turns every colour into pure green, so a red frame that this look has touched would lose its
  // red.
  const std::string green(AsText(*WritePng(BakeLutStrip(2, [](Rgb) { return Rgb{0, 1, 0}; }))));
  ScriptedServer server;
  server.Route("/categories", {.body = R"({"data":[{"IsActive":1,"Name":"One","ListTemplate":[
      {"ID":1,"LinkJsonUrl":"/green.png"}]}]})"});
  server.Route("/green.png", {.body = green});
  home.WriteSettings(server.SettingsText() + "\n[ads]\nenabled = false");
  Ffmpeg({"-f", "lavfi", "-i", "color=red:s=640x480:r=10:d=2", "-pix_fmt", "yuv420p", temp / "clip.mp4"});
  // Holds the encoder back until the file "go" exists, which gives the test time to let the look
  // in during the export.
  WrapFfmpeg(R"(case "$*" in *rawvideo*) until [ -e "$HOME/go" ]; do sleep 0.05; done; esac)");

  Journey journey(home);
  ASSERT_TRUE(journey.Do("tap Categories/1\ntap Templates/1")) << journey.Finish().log;
  // From here on the body is held back until Release.
  server.Route("/green.png", {.body = green, .stallAfter = 0});
  ASSERT_TRUE(journey.Do(Opening("clip.mp4") + "tap Export\nwait Progress")) << journey.Finish().log;
  // The order matters: the look is released while the encoder waits, gets half a second to arrive,
  // and only then may encoding begin.
  server.Release();
  ASSERT_TRUE(journey.Do("sleep 0.5"));
  temp.Write("go", "");
  ASSERT_TRUE(journey.Do("wait Result")) << journey.Finish().log;
  EXPECT_GT(DecodeFrames(Exported()).back().at(0, 0).r, 200);
}

}  // namespace
}  // namespace velmix
