/*
 * Opens photos in the real app, saves them with and without a look, and compares the saved pixels
 * with what ffmpeg makes of the same source. MakePhoto writes the sources, OpeningPhoto gives the
 * steps that open one, and TakeSaved reads the result and clears it away for the next save.
 * Further tests cover odd sizes and pixel formats, transparency, files that are no usable photo,
 * and a save that fails.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/files.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/ffmpeg_tools.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

class PhotoJourney : public VideoJourneyTest {
 protected:
  /// A test card with gradients and noise.
  std::string MakePhoto(const std::string& name, const std::string& size,
                        const std::string& format = "rgb24") {
    // The noise spreads the colours, so that a comparison covers much more of a look than flat
    // areas would.
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240,format=gbrp,noise=alls=30,scale=" + size, "-frames:v",
            "1", "-pix_fmt", format, temp / name});
    return temp / name;
  }

  static std::string OpeningPhoto(std::string_view photo) { return PickStep(photo) + "\ntap PickPhoto\n"; }
  std::vector<std::string> Saved() const { return NamesIn(temp / "Pictures/Velmix"); }
  // Removes the file after reading it. A second save doesn't replace the first, so with the old
  // one in place the next call would read the old picture again.
  Bitmap TakeSaved() const {
    Bitmap picture = PictureIn("Pictures/Velmix/Velmix.jpg");
    RemoveFile(temp / "Pictures/Velmix/Velmix.jpg");
    return picture;
  }
};

TEST_F(PhotoJourney, SavesAtFullSizeWhatLut3dWouldAndTheOriginalWithoutALook) {
  const std::string photo = MakePhoto("photo.png", "641x479");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(kImporting + OpeningPhoto(photo) + "tap Looks/1\n" + kExporting +
                         "see Saved in ~/Pictures/Velmix\nshot result.png"))
      << journey.Finish().log;
  // The name ends in .jpg, but the data is PNG. That is lossless, which is why the save without a
  // look can be held to a difference of 0 below.
  EXPECT_THAT(ReadText(temp / "Pictures/Velmix/Velmix.jpg"), StartsWith("\x89PNG"));
  const Bitmap graded = TakeSaved();
  EXPECT_LE(
      LargestDifference(graded, DecodeFrames(photo, "lut3d=" + temp / "warm.cube" + ":interp=trilinear")[0]),
      2);

  ASSERT_TRUE(journey.Do("tap Back\nshot graded.png\ntap Looks/0\nshot plain.png\n" + kExporting +
                         "shot second.png"));
  EXPECT_EQ(LargestDifference(TakeSaved(), DecodeFrames(photo)[0]), 0);
  // Compares a single pixel of the window at (100, 330), as a sample of the picture shown there.
  const auto middleOf = [&](const char* shot) { return PictureIn(shot).at(100, 330); };
  EXPECT_NE(middleOf("graded.png"), middleOf("plain.png")) << "the preview stays live";
  EXPECT_NE(middleOf("result.png"), middleOf("second.png")) << "the result shows what was saved";
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(PhotoJourney, GradesEveryKindOfPictureInBothLayouts) {
  struct Case {
    std::string name, size, format, control;
  };
  Journey journey(home);
  // Between them the cases have one channel, 16 bits a channel, a single pixel and a single row,
  // and they take turns between the two controls that open a photo.
  for (const Case& c :
       {Case{"grey.png", "64x48", "gray", "PickPhoto"}, Case{"deep.png", "33x90", "rgb48be", "ComparePhoto"},
        Case{"dot.png", "1x1", "rgb24", "PickPhoto"}, Case{"line.png", "3000x1", "rgb24", "ComparePhoto"}}) {
    SCOPED_TRACE(c.name);
    const std::string photo = MakePhoto(c.name, c.size, c.format);
    ASSERT_TRUE(journey.Do(kImporting + "tap Back\n" + PickStep(photo) + "\ntap " + c.control +
                           "\ntap Looks/1\n" + kExporting + "tap Done"))
        << journey.Finish().log;
    // Grey and 16-bit sources are brought to 8-bit RGB before the lookup; the rounding on the way
    // is given more leeway than the 2 levels of the test above.
    const std::string look = "format=rgb24,lut3d=" + temp / "warm.cube" + ":interp=trilinear";
    EXPECT_LE(LargestDifference(TakeSaved(), DecodeFrames(photo, look)[0]), 4);
  }
}

TEST_F(PhotoJourney, KeepsTransparencyAlsoInASavedPhotoOpenedAgainAndNoneInAJpeg) {
  // Clear on the left, and a quarter covered on the right.
  Ffmpeg({"-f", "lavfi", "-i",
          "color=c=0x330000@0:s=8x16,format=rgba[a];color=c=0x4080C0@0.25:s=8x16,format=rgba[b];[a][b]hstack["
          "out0]",
          "-frames:v", "1", temp / "glass.png"});
  ASSERT_TRUE(Completes(kImporting + OpeningPhoto("glass.png") + "tap Looks/1\n" + kExporting));
  const Bitmap graded = PictureIn("Pictures/Velmix/Velmix.jpg");
  // Each half is 8 pixels wide, so x = 4 and x = 12 are the middles of the clear and the covered
  // one.
  EXPECT_EQ(graded.at(4, 8).a, 0);
  EXPECT_EQ(graded.at(12, 8).a, PictureIn("glass.png").at(12, 8).a);
  // The look is applied to the colour itself, whatever its coverage: 0x40 is 64, which gives 51 +
  // 44.8, about 96.
  EXPECT_NEAR(graded.at(12, 8).r, 0.2 * 255 + 0.7 * 0x40, 2);

  // Saved photos hold PNG data under a JPEG's name; a JPEG under a PNG's name has no transparency to keep.
  fs::rename(temp / "Pictures/Velmix/Velmix.jpg", temp / "again.jpg");
  // Codec and format are named, since ffmpeg would otherwise go by the .png in the name.
  Ffmpeg({"-i", temp / "glass.png", "-f", "image2", "-c:v", "mjpeg", temp / "photo.png"});
  for (const std::string photo : {"again.jpg", "photo.png"}) {
    SCOPED_TRACE(photo);
    ASSERT_TRUE(Completes(OpeningPhoto(photo) + kExporting));
    const Bitmap saved = TakeSaved();
    if (photo == "again.jpg") {
      // Nothing is lost in a second round: the photo is opened and saved again without a look, and
      // every pixel stays the same.
      EXPECT_EQ(LargestDifference(saved, graded), 0);
    } else {
      EXPECT_TRUE(std::ranges::all_of(saved.pixels(), [](Rgba pixel) { return pixel.a == 255; }));
    }
  }
}

TEST_F(PhotoJourney, WhatIsNoPhotoShowsANoticeAndLeavesOnlyAWayBack) {
  const std::string jpeg = ReadText(MakePhoto("whole.jpg", "640x480", "yuvj420p"));
  temp.Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
  temp.Write("text.png", "not a picture");
  // A header alone, which claims 900 million pixels, or 2.7 GB at three bytes each, with no pixel
  // behind it.
  temp.Write("vast.ppm", "P6\n30000 30000\n255\n");
  for (const char* file : {"cut.jpg", "text.png", "vast.ppm"}) {
    EXPECT_TRUE(Completes(OpeningPhoto(file) +
                          "wait Notice\nsee pick another\ngone Export\ngone Tools\ntap Back\nwait PickPhoto"))
        << file;
  }
}

TEST_F(PhotoJourney, AFailedSaveIsToldAndASecondSaveNeverReplacesTheFirst) {
  // With a file of that name in the way, the folder for the album can't be made.
  temp.Write("Pictures", "a file in the folder's place");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(OpeningPhoto(MakePhoto("photo.png", "32x32")) +
                         "tap Export\nwait Notice\nsee could not be saved\ngone Result"));
  RemoveFile(temp / "Pictures");
  // Goes on in the same app with the same photo, so a failed save must leave the editor usable.
  ASSERT_TRUE(journey.Do(kExporting + "tap Back\n" + kExporting)) << journey.Finish().log;
  EXPECT_EQ(Saved().size(), 2);
}

}  // namespace
}  // namespace velmix
