/*
 * Tests the image codec from both sides: what it reads comes from ffmpeg, from libjpeg or from its
 * own encoder, and what it writes is read back by ffmpeg. The helpers build files with one chosen
 * trait, such as an orientation or inverted inks, and the fixture holds the codec and a folder for
 * files that pass through the disk. Several tests then cut, flip or patch good bytes and expect an
 * error instead of a partial picture. Where a decode is stopped, it runs in a second thread, which
 * has to be joined before its result is read.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
// It needs <cstdio> before it.
#include <jpeglib.h>

#include "desktop/qt/qt_image_codec.h"
#include "engine/io/files.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/many_scans.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

using testing::HasSubstr;

constexpr Rgba kRed{255, 0, 0};

// The largest difference in a single channel decides, alpha included, so rounding and lossy coding
// may shift a pixel by `levels` while a wrong opacity still fails.
MATCHER_P2(IsWithin, levels, pixel, "") {
  return std::max({std::abs(arg.r - pixel.r), std::abs(arg.g - pixel.g), std::abs(arg.b - pixel.b),
                   std::abs(arg.a - pixel.a)}) <= levels;
}

/// The segment goes first in the file, and is followed in itself by an end marker, as a thumbnail's would be.
Bytes WithOrientation(Bytes jpeg, std::uint8_t orientation) {
  // The length 36 covers all 38 bytes but the two of the marker. Inside is a big-endian TIFF
  // header, whose offset 8 leads to a directory of one entry: tag 0x0112, type 3, a count of 1,
  // and the orientation as a 16-bit value padded to four bytes. The four zeros before the end
  // marker say that no other directory follows.
  const Bytes exif{0xFF, 0xE1, 0, 36,          'E', 'x', 'i', 'f',  0,    0, 'M',  'M', 0,
                   42,   0,    0, 0,           8,   0,   1,   0x01, 0x12, 0, 3,    0,   0,
                   0,    1,    0, orientation, 0,   0,   0,   0,    0,    0, 0xFF, 0xD9};
  // Two bytes in, because the start-of-image marker must stay first in a JPEG.
  jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
  return jpeg;
}

/// One pixel, with the inks stored inverted, as print programs write them.
Bytes CmykJpeg(std::array<JSAMPLE, 4> inks) {
  jpeg_compress_struct coder;
  jpeg_error_mgr errors;
  coder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&coder);
  Bytes file(4096);
  unsigned char* out = file.data();
  unsigned long size = file.size();
  // libjpeg writes into `file` while the output fits, and would switch `out` to a buffer of its
  // own if it did not. A single pixel stays well below 4096 bytes.
  jpeg_mem_dest(&coder, &out, &size);
  coder.image_width = coder.image_height = 1;
  coder.input_components = 4;
  coder.in_color_space = JCS_CMYK;
  // The defaults are chosen by the input colour space, so that must be set before this call.
  jpeg_set_defaults(&coder);
  jpeg_start_compress(&coder, TRUE);
  // An ink of 51 is stored as 204, for example.
  for (JSAMPLE& ink : inks) ink = 255 - ink;
  JSAMPROW row = inks.data();
  jpeg_write_scanlines(&coder, &row, 1);
  jpeg_finish_compress(&coder);
  jpeg_destroy_compress(&coder);
  // `size` is the written length only after the compression has finished.
  file.resize(size);
  return file;
}

/// What is written on the standard error while `run` runs.
template <typename Run>
std::string StandardErrorOf(const TempFolder& temp, const Run& run) {
  // Text buffered earlier has to leave for the real standard error now, or it would be counted as
  // output of `run`.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = open((temp / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Redirecting the descriptor, not the stream, also catches what C libraries write and what
  // threads started by `run` write, as they all share it.
  dup2(file, STDERR_FILENO);
  close(file);
  run();
  // The buffer is emptied while the file still stands in for the standard error; after the next
  // line the text would miss it.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  return ReadText(temp / "stderr");
}

class ImageCoding : public testing::Test {
 protected:
  // The ending of `name` decides the file format that ffmpeg writes, and `pixelFormat` the layout
  // and depth of its pixels.
  Bytes Made(const std::string& source, const std::string& pixelFormat, const std::string& name) {
    Ffmpeg({"-f", "lavfi", "-i", source, "-frames:v", "1", "-pix_fmt", pixelFormat, temp / name});
    return *ReadFile(temp / name);
  }

  TempFolder temp;
  QtImageCodec codec;
};

TEST_F(ImageCoding, TurnsEveryOrientationUprightAlsoWhenReducing) {
  Bitmap stored({64, 32}, {0, 0, 255});
  // Only the top left quarter is red, so the corner in which red turns up tells how the picture
  // was turned or mirrored.
  for (int y = 0; y < 16; ++y) std::fill_n(stored.row(y), 32, kRed);
  const Bytes jpeg = *codec.EncodeJpeg(stored, 95);
  // Where the stored top left corner belongs, for the orientations 1 to 4 and again for 5 to 8.
  const std::pair<int, int> corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

  for (int orientation = 1; orientation <= 8; ++orientation) {
    for (const int longer : {64, 24}) {
      SCOPED_TRACE(testing::PrintToString(std::pair(orientation, longer)));
      const Bitmap shown = *codec.Decode(WithOrientation(jpeg, orientation), longer);
      ASSERT_EQ(shown.size(), (orientation <= 4 ? Size{longer, longer / 2} : Size{longer / 2, longer}));
      // Orientation 6 takes entry (6 - 1) % 4 = 1, the top right. Decoded to a longer side of 24,
      // the picture is 12 by 24, and the pixel looked at is (11, 0).
      const auto [right, bottom] = corners[(orientation - 1) % 4];
      EXPECT_THAT(shown.at(right * (shown.width() - 1), bottom * (shown.height() - 1)), IsWithin(8, kRed));
    }
  }
}

TEST_F(ImageCoding, GivesEveryKindOfPixelAsStraightRgba) {
  // An opacity of 0.25 becomes 63 of 255. Colours multiplied by alpha would show a red of about 59
  // instead of 240, far outside the tolerance.
  const std::string orange = "color=0xF08020@0.25:s=2x2,format=rgba",
                    grey = "color=0x606060:s=2x2,format=rgb24";
  // The CMYK pixel follows from its inks: with 51 of black, 204 of light is left, so no cyan gives
  // red 204, 127 of magenta gives green 128 * 204 / 255, about 102, and full yellow gives blue 0.
  const std::tuple<const char*, Bytes, Rgba> cases[] = {
      {"transparent", Made(orange, "rgba", "a.png"), {240, 128, 32, 63}},
      {"16-bit transparent", Made(orange, "rgba64be", "b.png"), {240, 128, 32, 63}},
      {"16-bit TIFF", Made(orange, "rgb48le", "c.tiff"), {240, 128, 32}},
      {"grey", Made(grey, "gray", "d.png"), {96, 96, 96}},
      {"16-bit grey", Made(grey, "gray16be", "e.png"), {96, 96, 96}},
      {"CMYK", CmykJpeg({0, 127, 255, 51}), {204, 102, 0}},
  };
  for (const auto& [name, file, pixel] : cases)
    EXPECT_THAT(codec.Decode(file)->at(0, 0), IsWithin(2, pixel)) << name;
}

TEST_F(ImageCoding, RefusesWhatIsCutOffButNotWhatHasMoreBehindIt) {
  for (const auto& [pixelFormat, name] : {std::pair{"yuvj420p", "a.jpg"},
                                          {"rgb24", "a.png"},
                                          {"bgr24", "a.bmp"},
                                          {"rgb8", "a.gif"},
                                          {"rgb24", "a.tiff"},
                                          {"bgra", "a.webp"},
                                          {"rgb24", "a.ppm"}}) {
    SCOPED_TRACE(name);
    Bytes file = Made("testsrc2=s=160x120", pixelFormat, name);
    // The inserted segment holds an end marker near the start of the file, so finding such a
    // marker somewhere does not prove that a JPEG is whole.
    if (name == std::string_view("a.jpg")) file = WithOrientation(file, 1);
    // The cuts range from an empty file through one that ends within its headers to one that lacks
    // only its last tenth. For the JPEG, 30 bytes end inside the inserted segment.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{3}, std::size_t{30}, file.size() / 2, file.size() * 9 / 10}) {
      EXPECT_FALSE(codec.Decode(Bytes(file.begin(), file.begin() + size))) << size;
    }
    file.insert(file.end(), 100, 'x');
    EXPECT_EQ(codec.Decode(file)->size(), (Size{160, 120}));
  }
  EXPECT_THAT(codec.Decode(AsBytes("LUT_3D_SIZE 2\n")).error().message, HasSubstr("not a picture"));
}

TEST_F(ImageCoding, RefusesAGigapixelByItsHeader) {
  Bytes jpeg = *codec.EncodeJpeg(Bitmap({8, 8}, kRed));
  const std::size_t frameHeader = AsText(jpeg).find("\xFF\xC0");
  // After the marker come two bytes of length, one of precision, then height and width in two
  // bytes each. Setting both high bytes turns 8 into 0x7F08, which is 32520. Asking for a
  // reduction to 100 must not get round the limit.
  jpeg[frameHeader + 5] = jpeg[frameHeader + 7] = 0x7F;
  EXPECT_THAT(codec.Decode(jpeg, 100).error().message, HasSubstr("too large: 32520 by 32520"));
}

TEST_F(ImageCoding, RefusesAJpegOfTooManyScansBeforeDecodingIt) {
  // Noise, so that the scans hold stuffed bytes, and a restart marker in every row of blocks.
  Bitmap noise({96, 64});
  std::uint32_t state = 7;
  for (std::uint8_t& byte : noise.bytes()) byte = (state = state * 1664525 + 1013904223) >> 24;
  const Bytes jpeg = ProgressiveJpeg(noise, 1);
  // The limit is tried on both sides: 256 scans still pass and 257 do not.
  for (const auto& [scans, refused] : {std::pair{10, false}, {256, false}, {257, true}, {20000, true}}) {
    SCOPED_TRACE(scans);
    // The orientation segment goes in last, so its inner end marker stands before the scans, and
    // counting must not end there.
    const auto picture = codec.Decode(WithOrientation(WithScans(jpeg, scans), 1));
    ASSERT_EQ(!picture, refused);
    if (refused) {
      EXPECT_THAT(picture.error().message, HasSubstr(fmt::format("{} scans", scans)));
    }
  }
}

TEST_F(ImageCoding, TakesADecodeThatWasStoppedMidwayForNoPicture) {
  // As many scans as are taken, over a large picture, so that the decode is still under way at the stop. The
  // stops come at moments spread from before the decode begins to well into it, its first reads included.
  const Bytes slow = WithScans(ProgressiveJpeg(Bitmap({2048, 2048}, kRed)), 256);
  // Whole, and first here: Qt makes its format plugins in the thread that reads a picture first, and they
  // must not outlive it.
  EXPECT_EQ(codec.Decode(slow)->size(), (Size{2048, 2048}));
  for (int micros = 0; micros < 500; ++micros) {
    std::stop_source stop;
    std::optional<Result<Bitmap>> picture;
    std::thread decoding([&] { picture = codec.Decode(slow, 0, stop.get_token()); });
    // The wait spins, since a sleep could overshoot by more than the single microsecond that
    // separates one round from the next.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
         std::chrono::steady_clock::now() < until;) {
    }
    stop.request_stop();
    // `picture` is written by the other thread, and the join is what makes it readable here.
    decoding.join();
    ASSERT_FALSE(*picture) << micros;
    EXPECT_THAT(picture->error().message, HasSubstr("given up")) << micros;
  }
}

TEST_F(ImageCoding, SaysNothingOnTheStandardErrorOfAPngThatEndsMidway) {
  Bitmap noise({1024, 1024});
  std::uint32_t state = 7;
  for (std::uint8_t& byte : noise.bytes()) byte = (state = state * 1664525 + 1013904223) >> 24;
  const Bytes png = *codec.EncodePng(noise);
  Bytes flipped = png;
  // Noise hardly compresses, so the middle of the file lies in pixel data, where one changed bit
  // no longer matches the checksums.
  flipped[png.size() / 2] ^= 1;
  std::stop_source stop;
  // Twenty bytes of a PNG are the signature, the length and type of the header chunk, and the
  // width; the height is missing. A stop source cannot be reset, so the one above serves the last
  // case only.
  const std::vector<std::pair<std::string, std::function<bool()>>> cases{
      {"cut off", [&] { return !codec.Decode(Bytes(png.begin(), png.begin() + png.size() / 2)); }},
      {"a flipped bit", [&] { return !codec.Decode(flipped, 100); }},
      {"a damaged header", [&] { return !codec.ReadSize(Bytes(png.begin(), png.begin() + 20)); }},
      {"stopped", [&] {
         std::optional<Result<Bitmap>> picture;
         std::thread decoding([&] { picture = codec.Decode(png, 0, stop.get_token()); });
         stop.request_stop();
         decoding.join();
         return !*picture;
       }}};
  for (const auto& [name, refuses] : cases) {
    // The outcome is carried out of the redirected call and checked afterwards, so that silence
    // alone does not pass: the file must also have been refused.
    bool refused = false;
    EXPECT_EQ(StandardErrorOf(temp, [&] { refused = refuses(); }), "") << name;
    EXPECT_TRUE(refused) << name;
  }
  EXPECT_TRUE(std::ranges::equal(codec.Decode(png)->bytes(), noise.bytes()));
  EXPECT_EQ(codec.Decode(png, 256)->size(), (Size{256, 256}));
}

TEST_F(ImageCoding, ReadsTheUprightSizeFromTheHeaderAlone) {
  const Bytes jpeg = *codec.EncodeJpeg(Bitmap({64, 32}, kRed));
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const Bytes turned = WithOrientation(jpeg, orientation);
    // Orientations 5 to 8 swap the sides, so the 64 by 32 picture must be reported as 32 by 64.
    EXPECT_EQ(*codec.ReadSize(turned), codec.Decode(turned)->size()) << orientation;
  }
  for (const auto& [pixelFormat, name] :
       {std::pair{"rgb24", "a.png"}, {"rgb8", "a.gif"}, {"bgra", "a.webp"}}) {
    EXPECT_EQ(*codec.ReadSize(Made("testsrc2=s=160x120", pixelFormat, name)), (Size{160, 120})) << name;
  }
  // A header that no bitmap could hold, and no pixels after it.
  EXPECT_EQ(*codec.ReadSize(AsBytes("P6 32000 32000 255\n")), (Size{32000, 32000}));
  EXPECT_THAT(codec.ReadSize(AsBytes("LUT_3D_SIZE 2\n")).error().message, HasSubstr("not a picture"));
  EXPECT_FALSE(codec.ReadSize(Bytes(jpeg.begin(), jpeg.begin() + 3)));
}

TEST_F(ImageCoding, WritesPngFilesThatOthersReadBitForBit) {
  // One band and several, searched for repeats and not.
  for (const auto& [size, opaque] :
       {std::pair{Size{1, 1}, true}, {{701, 801}, false}, {{1801, 1203}, true}}) {
    Bitmap picture(size);
    std::uint32_t state = 7;
    for (std::uint8_t& byte : picture.bytes()) byte = (state = state * 1664525 + 1013904223) >> 24;
    // The alpha is set after the noise has filled all four channels. In the picture that is not
    // opaque, even nearly transparent pixels must keep their exact colours, which a detour through
    // premultiplied values would lose.
    for (Rgba& pixel : picture.pixels()) pixel.a = opaque ? 255 : pixel.a;

    const Bytes png = *codec.EncodePng(picture);
    // An independent reader checks the file, and these flags make it fail on a wrong checksum
    // instead of passing over it.
    const std::string raw = Ffmpeg({"-err_detect", "crccheck+explode", "-i", temp.Write("p.png", AsText(png)),
                                    "-f", "rawvideo", "-pix_fmt", "rgba", "-"});
    // Compared as a plain truth value, so that a failure does not print megabytes of pixels.
    EXPECT_TRUE(raw == AsText(std::as_const(picture).bytes())) << size.width;
    const Bitmap again = *codec.Decode(png);
    EXPECT_TRUE(raw == AsText(again.bytes())) << size.width;
  }
}

}  // namespace
}  // namespace velmix
