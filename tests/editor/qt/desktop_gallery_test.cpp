/*
 * Runs Pictra over a real DesktopGallery, so saves, loads and thumbnails touch real files below
 * the test's own folders, while one fake object plays file dialog, media scanner and URL opener.
 * Ffmpeg makes the pictures and clips whose colours, sizes and times the tests read back. For
 * calls that answer through a callback or a future, a test starts the request and then waits with
 * StepUntil or Await before it looks at the result.
 */
#include "desktop/gallery/desktop_gallery.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "desktop/media/libav_opener.h"
#include "editor/gallery/pictra.h"
#include "engine/io/files.h"
#include "platform/file_dialog.h"
#include "platform/media_scanner.h"
#include "platform/url_opener.h"
#include "tests/support/await.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Paths = std::vector<std::string>;

/// The user at the file dialog, and the desktop around the app.
struct Surroundings final : FileDialog, MediaScanner, UrlOpener {
  void Open(const Request&, Answer answer) override { answer(chosen); }
  void Open(const std::string&) override {}
  void ScanFile(const std::string& path) override { scanned.push_back(path); }

  Paths chosen, scanned;
};

bool IsRed(Rgba pixel) { return pixel.r > 200 && pixel.g < 60 && pixel.b < 60; }

/// `Pictra` over the desktop's gallery, with real files.
class GalleryOnDesktop : public QtEngineTest {
 protected:
  /// The saved file's path, or "failed: " and why.
  std::string SavePhoto(std::string_view content) {
    // Empty means no answer yet, which is why a failure gets a prefix: its path may be empty. The
    // callback writes to this local, so the wait has to come before the return.
    std::string outcome;
    pictra.SaveImageToGallery(
        {content.begin(), content.end()}, "Velmix", "Velmix.jpg",
        [&](bool saved, const std::string& path) { outcome = saved ? path : "failed: " + path; });
    EXPECT_TRUE(StepUntil([&] { return !outcome.empty(); }));
    return outcome;
  }

  /// 64 by 32 and black, with a red top left quarter.
  static Arguments RedCorner(const std::string& path) {
    return {"-f", "lavfi", "-i", "color=black:64x32:r=10:d=1.5,drawbox=0:0:32:16:red:fill", path};
  }

  std::string Photo(const std::string& name) {
    Arguments arguments = RedCorner(temp / name);
    // The output path must stay last, because ffmpeg applies options to the file that follows
    // them.
    arguments.insert(arguments.end() - 1, {"-frames:v", "1"});
    Ffmpeg(arguments);
    return temp / name;
  }

  Surroundings desktop;
  LibavOpener media;
  DesktopGallery gallery{{desktop, codec, media, desktop, desktop}, folders().storageRoot};
  Pictra pictra{engine(), gallery};
  const std::string album = folders().storageRoot + "/Pictures/Velmix";
};

TEST_F(GalleryOnDesktop, PickedNamesArriveWhole) {
  // Both > and a backslash are legal in file names here, so neither may split or alter a path. The
  // empty list checks that a cancelled dialog still calls back.
  for (const Paths& chosen : {Paths{"/a>b/warm>cool.cube", "/c\\>.cube"}, Paths{}}) {
    desktop.chosen = chosen;
    std::optional<Paths> several;
    std::optional<std::string> one;
    pictra.GetCubeFromGallery([&](const Paths& paths) { several = paths; }, MediaType::Image, "");
    pictra.GetImageFromGallery([&](const std::string& path) { one = path; }, "", "image/*");
    ASSERT_TRUE(StepUntil([&] { return several && one; }));
    EXPECT_EQ(*several, chosen);
    EXPECT_EQ(*one, chosen.empty() ? "" : chosen[0]);
  }
}

TEST_F(GalleryOnDesktop, SavesUnderOneNameNeverReplaceEachOther) {
  EXPECT_EQ(SavePhoto("first"), album + "/Velmix.jpg");

  std::map<std::string, std::string> contents;
  for (const std::uint8_t letter : {'a', 'b', 'c'}) {
    pictra.SaveImageToGallery(Bytes(100'000, letter), "Velmix", "Velmix.jpg",
                              [&, letter](bool, const std::string& path) {
                                // Keyed by path, so two saves that reported the same file would
                                // leave fewer than three entries and the wait below would fail.
                                contents[path] = std::string(100'000, static_cast<char>(letter));
                              });
  }
  ASSERT_TRUE(StepUntil([&] { return contents.size() == 3; }));

  for (const auto& [path, content] : contents) EXPECT_TRUE(ReadText(path) == content) << path;
  EXPECT_EQ(ReadText(album + "/Velmix.jpg"), "first");
  EXPECT_THAT(NamesIn(album),
              ElementsAre("Velmix (1).jpg", "Velmix (2).jpg", "Velmix (3).jpg", "Velmix.jpg"));
  EXPECT_EQ(desktop.scanned.size(), 4U);
  EXPECT_EQ(*gallery.SaveMedia(MediaType::Video, temp.Write("a.mp4", "film"), "Velmix"),
            folders().storageRoot + "/DCIM/Velmix/a.mp4");
}

TEST_F(GalleryOnDesktop, AFailedSaveSaysWhereAndWhyAndLeavesNoPartialFile) {
  const std::string photo = temp.Write("Velmix.jpg", std::string(100'000, 'p'));
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit drops, to half the photo's 100,000 bytes; with the hard limit kept, the
  // usual value can be set again without privileges.
  const rlimit nearlyFull{50'000, usual.rlim_max};
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);

  setrlimit(RLIMIT_FSIZE, &nearlyFull);
  const Result<std::string> inTheAlbum = gallery.SaveMedia(MediaType::Image, photo, "Velmix");
  // Fails a stage earlier than the call above: the bytes are first written below appData, and that
  // file already goes over the limit.
  const std::string onTheWay = SavePhoto(ReadText(photo));
  // The limit holds for the whole process, so it is lifted before the first ASSERT, which could
  // leave the test early.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  // Cut short, as on a full disk, and then refused: the system's own words, not a copy's.
  const std::string tooLarge = std::strerror(EFBIG);
  ASSERT_FALSE(inTheAlbum);
  EXPECT_EQ(inTheAlbum.error().message, "Could not write " + album + "/Velmix.jpg: " + tooLarge);
  EXPECT_EQ(onTheWay, "failed: Could not write " + folders().appData + "/Pictra/Velmix.jpg: " + tooLarge);
  EXPECT_THAT(NamesIn(album), IsEmpty());
  EXPECT_THAT(NamesIn(folders().appData + "/Pictra"), IsEmpty());
  EXPECT_THAT(desktop.scanned, IsEmpty());
}

TEST_F(GalleryOnDesktop, WritingIsDeniedWhereNoAlbumCanBeMade) {
  EXPECT_TRUE(pictra.CheckPermission(PermissionType::Write, MediaType::Image));
  // A plain file now has the folder's name, so no album can be created below it.
  ASSERT_TRUE(WriteFile(folders().storageRoot + "/Pictures", AsBytes("in the way")));
  EXPECT_FALSE(pictra.CheckPermission(PermissionType::Write, MediaType::Image));
  EXPECT_TRUE(pictra.CheckPermission(PermissionType::Read, MediaType::Image));
  EXPECT_EQ(SavePhoto("photo"), "failed: ");
}

TEST_F(GalleryOnDesktop, LoadsPhotosUprightAndWithinTheSize) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes, at which a plain C string would end. The literal is split
  // before Exif because the E would otherwise be read as a further hex digit.
  const std::string quarterTurnExif =
      "\xFF\xE1\0\x22"
      "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"s;
  const std::string turned =
      temp.Write("turned.jpg", ReadText(Photo("plain.jpg")).insert(2, quarterTurnExif));

  const TexturePtr whole = pictra.LoadImageAtPath(turned);
  ASSERT_EQ(whole->size(), (Size{32, 64}));
  // A clockwise quarter turn takes (x, y) to (31 - y, x), so the red corner ends up top right:
  // (28, 4) shows the stored pixel (4, 3).
  EXPECT_TRUE(IsRed(whole->bitmap()->at(28, 4)));
  EXPECT_FALSE(IsRed(whole->bitmap()->at(4, 4)));
  EXPECT_EQ((*Await(engine(), pictra.LoadImageInBackground(turned, 16)))->size(), (Size{8, 16}));
}

TEST_F(GalleryOnDesktop, WhatIsNotAPictureGivesNone) {
  const std::string text = temp.Write("notes.jpg", "not a picture");
  EXPECT_EQ(pictra.LoadImageAtPath(text), nullptr);
  EXPECT_TRUE(log.Has("Couldn't load image at path: " + text));
  EXPECT_EQ(pictra.GetVideoThumbnail(text, 32, 0), nullptr);
  EXPECT_FALSE(Await(engine(), pictra.LoadImageInBackground(temp / "missing.jpg")));
}

TEST_F(GalleryOnDesktop, OnlyVideosHaveProperties) {
  Ffmpeg({"-f", "lavfi", "-i", "sine=d=0.1", temp / "sound.m4a"});
  for (const std::string& path : {Photo("a.jpg"), Photo("a.png"), Photo("a.bmp"), Photo("a.tiff"),
                                  Photo("a.gif"), temp / "sound.m4a", temp.Write("empty.mp4", "")}) {
    EXPECT_EQ(pictra.GetVideoProperties(path), VideoProperties{}) << path;
  }
}

TEST_F(GalleryOnDesktop, APhoneClipHasItsStoredSizeAndAnUprightThumbnail) {
  const std::string clip = temp / "phone.mp4";
  Ffmpeg(RedCorner(temp / "plain.mp4"));
  Ffmpeg({"-i", temp / "plain.mp4", "-c", "copy", "-metadata:s:v", "rotate=270", clip});
  ASSERT_EQ(ProbeNumber(clip, "stream_side_data=rotation"), -90);

  // Width and height are those of the stored frames, not of the upright picture; 1.5 seconds come
  // back as 1500.
  EXPECT_EQ(*Await(engine(), pictra.GetVideoPropertiesInBackground(clip)),
            (VideoProperties{64, 32, 1500, 90}));
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(gallery.GetVideoProperties(clip, stop.get_token()), "") << "a read that is given up";
  // A time before the start still gives a picture. Upright, the clip is 32 by 64, so a limit of 32
  // halves it to 16 by 32.
  const TexturePtr thumbnail = pictra.GetVideoThumbnail(clip, 32, -2);
  ASSERT_EQ(thumbnail->size(), (Size{16, 32}));
  EXPECT_TRUE(IsRed(thumbnail->bitmap()->at(13, 2)));
}

TEST_F(GalleryOnDesktop, ThumbnailsMadeSideBySideEachShowTheirOwnTime) {
  const std::string clip = temp / "ramp.mkv";
  // Frame N has the red level N * 30, one frame a second from 0 to 210. A lossless codec in RGB
  // keeps those levels, so a pixel tells its frame's time.
  Ffmpeg({"-f", "lavfi", "-i", "color=black:64x32:r=1:d=8,format=gbrp,geq=r=N*30:g=0:b=0", "-c:v", "ffv1",
          clip});

  std::vector<Future<Result<TexturePtr>>> thumbnails;
  for (int second = 0; second <= 8; ++second)
    thumbnails.push_back(pictra.GetVideoThumbnailInBackground(clip, 32, second));
  for (int second = 0; second <= 8; ++second) {
    const TexturePtr thumbnail = *Await(engine(), std::move(thumbnails[second]));
    // Second 8 is the clip's end, past the last frame's start at 7, and must show that frame: 210.
    EXPECT_NEAR(thumbnail->bitmap()->at(8, 8).r, std::min(second, 7) * 30, 3) << second;
  }
  EXPECT_THAT(NamesIn(folders().temporaryCache), IsEmpty());
}

}  // namespace
}  // namespace velmix
