/*
 * Decodes clips made by ffmpeg and compares the results with what is known about their making. A
 * numbered clip carries each frame's number in its picture, so NumberAt can tell which frame the
 * decoder gave for a time, whatever the container's clock. The tests go from timing and seeking to
 * colour, rotation and sound, and end with files that are cut off, damaged, joined or not to be
 * opened at all. Helpers throw on an unexpected error, which fails the test that called them.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <random>

#include "desktop/media/libav_opener.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;

class Decoder : public testing::Test {
 protected:
  std::unique_ptr<MediaDecoder> Open(const std::string& path) {
    auto opened = opener.Open({.path = path});
    if (!opened) throw std::runtime_error(opened.error().message);
    return std::move(*opened);
  }

  static int NumberAt(MediaDecoder& decoder, double seconds) {
    const auto frame = decoder.FrameAt(seconds, {});
    if (!frame) throw std::runtime_error(frame.error().message);
    return FrameNumber(*frame->bitmap);
  }

  /// The error that reading from frame to frame ends with, or nothing.
  static std::string ErrorOnTheWay(MediaDecoder& decoder) {
    // Each frame says until when it is shown, and that is the next time to ask for. The last frame
    // has no finite end, which stops the loop.
    for (double time = 0; std::isfinite(time);) {
      const auto frame = decoder.FrameAt(time, {});
      if (!frame) return frame.error().message;
      time = frame->until;
    }
    return {};
  }

  TempFolder temp;
  LibavOpener opener;
};

TEST_F(Decoder, FindsEveryFrameInOrderAndAtRandom) {
  struct Case {
    std::string name;
    Arguments options;
  };
  for (const auto& [name, options] : {
           Case{"plain.mp4"},
           Case{"open_groups.mp4", {"-x264-params", "open-gop=1"}},
           Case{"coarse_clock.mov", {"-video_track_timescale", "1000"}},
           Case{"milliseconds.mkv", {"-c:a", "aac"}},
           Case{"late_start.mkv", {"-output_ts_offset", "5"}},
           // These count their length from timestamp 0.
           Case{"late_start.nut", {"-output_ts_offset", "3"}},
           Case{"later_start.nut", {"-output_ts_offset", "40"}},
           // Most packets of a camera's program stream have no presentation time.
           Case{"camera.mpg",
                {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "mp2", "-f", "mpeg", "-packetsize", "16384"}},
           Case{"opus.webm", {"-c:v", "libvpx", "-c:a", "libopus"}},
           Case{"no_index.ts"},
           Case{"no_length.mkv", {"-an", "-live", "1"}},
           Case{"old.avi", {"-c:v", "mpeg4", "-bf", "0", "-c:a", "pcm_s16le"}},
       }) {
    SCOPED_TRACE(name);
    const auto decoder =
        Open(NumberedClip{.seconds = 3, .rate = "30000/1001", .options = options}.Write(temp / name));
    const MediaInfo& info = decoder->info();
    EXPECT_TRUE(decoder->CheckWhole());
    EXPECT_EQ(info.size, (Size{64, 32}));
    EXPECT_NEAR(info.frameRate, 29.97, 0.001);
    // 3 seconds at 30000/1001 frames per second come to 89.9, so 90 frames are written, and they
    // last 90 * 1001 / 30000 = 3.003 seconds.
    EXPECT_EQ(info.frameCount, 90);
    EXPECT_NEAR(info.duration, 3.003, 0.005);

    const auto rate = static_cast<float>(info.frameRate);  // as the editor holds it
    // Dividing in single precision can land slightly before the frame's true start, and the
    // decoder must still give frame k, not k - 1.
    for (int k = 0; k < 90; ++k) ASSERT_EQ(NumberAt(*decoder, static_cast<float>(k) / rate), k);
    EXPECT_EQ(NumberAt(*decoder, 1e9), 89);
    EXPECT_EQ(NumberAt(*decoder, -1), 0);
    std::minstd_rand random(1);
    for (int i = 0; i < 60; ++i) {
      const int k = static_cast<int>(random() % 90);
      // Odd turns ask 0.8 of the way into the frame, where rounding to the nearest frame would
      // give k + 1. The fixed seed repeats the same jumps on every run.
      ASSERT_EQ(NumberAt(*decoder, (k + 0.8 * (i % 2)) / info.frameRate), k);
    }
  }
}

TEST_F(Decoder, HoldsAFrameForAsLongAsItsTimestampsSay) {
  const auto varying = Open(NumberedClip{.filter = "select='lt(n,10)+not(mod(n,20))+eq(n,59)'",
                                         .options = {"-fps_mode", "passthrough"}}
                                .Write(temp / "varying.mp4"));
  for (int k = 0; k < 60; ++k) {
    // The filter keeps frames 0 to 9, 20, 40 and 59, and each stays until the next. So time 15/30
    // shows frame 9, 35/30 shows 20 and 47/30 shows 40.
    ASSERT_EQ(NumberAt(*varying, k / 30.0), k < 10 || k == 59 ? k : k < 20 ? 9 : k / 20 * 20);
  }

  const auto late =
      Open(NumberedClip{.options = {"-vf", "setpts=PTS+0.5/TB", "-fps_mode", "passthrough"}}.Write(
          temp / "late.mp4"));
  // The picture starts half a second after the sound. Before that its first frame is shown, and
  // 1.5 seconds into the clip is 1.0 into the picture, which is frame 30.
  EXPECT_NEAR(late->info().duration, 2.5, 0.01);
  EXPECT_EQ(NumberAt(*late, 0.2), 0);
  EXPECT_EQ(NumberAt(*late, 1.5), 30);
}

TEST_F(Decoder, TakesNoLengthThatRunsPastEveryPacket) {
  // ASF, like NUT, counts its length from timestamp 0, and libav counts it from the start.
  for (const std::string start : {"0", "3", "40"}) {
    SCOPED_TRACE(start);
    const auto decoder =
        Open(NumberedClip{.seconds = 3, .options = {"-c:a", "wmav2", "-output_ts_offset", start}}.Write(
            temp / ("late_" + start + ".asf")));
    // With a start of 40, a length counted from timestamp 0 would come to about 43 seconds instead
    // of 3.
    EXPECT_NEAR(decoder->info().duration, 3.05, 0.06);
    EXPECT_NEAR(decoder->info().frameCount, 91, 1);
  }
}

/// Containers that keep decoding times alone, where a decoder of B-frames holds each frame back.
TEST_F(Decoder, TimesEachFrameWhereItsDecoderShowsIt) {
  struct Case {
    std::string name;
    Arguments options;
    bool copied = false;  // from an MP4, whose clock ticks twice a frame
  };
  for (const auto& [name, options, copied] : {
           Case{"x264.avi", {"-c:a", "pcm_s16le"}},
           Case{"x264.asf", {"-c:a", "wmav2"}},
           Case{"copied.avi", {}, true},
           Case{"b_frames.avi", {"-c:v", "mpeg4", "-bf", "2", "-c:a", "pcm_s16le"}},
       }) {
    SCOPED_TRACE(name);
    const NumberedClip clip{.seconds = 3, .rate = "30000/1001", .options = options};
    const std::string path = temp / name;
    if (copied) {
      Ffmpeg({"-i", clip.Write(path + ".mp4"), "-c:v", "copy", "-c:a", "pcm_s16le", path});
    } else {
      clip.Write(path);
    }
    const auto decoder = Open(path);
    const std::vector<double>& times = decoder->info().frameTimes;
    ASSERT_EQ(times.size(), 90);
    EXPECT_NEAR(decoder->info().frameRate, 29.97, 0.001);
    for (std::size_t k = 0; k < times.size(); ++k) {
      if (k > 0) {
        // The tolerance leaves room for containers that round times to a millisecond, yet is far
        // below the 0.033 seconds of a frame.
        EXPECT_NEAR(times[k] - times[k - 1], 1001 / 30000.0, 0.0015) << k;
      }
      // Asking just after the listed start catches a list that is shifted by the frames the
      // decoder holds back.
      EXPECT_EQ(NumberAt(*decoder, times[k] + 0.001), k);
    }
  }
}

TEST_F(Decoder, TimesAClipThatIsWrittenAgainByItsNewFrames) {
  // Its frames' times are decoded, and kept for the opens that follow.
  const Arguments camera{"-c:v", "mpeg2video", "-bf", "2", "-f", "mpeg", "-packetsize", "16384"};
  // The same path holds 60, then 30, then 60 frames, so times kept for the earlier file would give
  // a wrong count. The second open of each checks the kept times.
  for (const double seconds : {2.0, 1.0, 2.0}) {
    NumberedClip{.seconds = seconds, .options = camera}.Write(temp / "camera.mpg");
    for (int open = 0; open < 2; ++open) {
      EXPECT_EQ(Open(temp / "camera.mpg")->info().frameTimes.size(), seconds * 30) << open;
    }
  }
}

TEST_F(Decoder, HidesWhatAnEditListHides) {
  // Copying without encoding can start only at a keyframe, so the file still holds the frames
  // before 0.6 seconds and an edit list hides them. That is 0.6 * 30 = 18 frames, which leaves 42
  // of 60.
  Ffmpeg({"-ss", "0.6", "-i", NumberedClip{}.Write(temp / "whole.mp4"), "-c", "copy", temp / "cut.mp4"});
  const auto decoder = Open(temp / "cut.mp4");
  EXPECT_EQ(decoder->info().frameCount, 42);
  for (const int k : {0, 1, 41, 20, 2, 0}) EXPECT_EQ(NumberAt(*decoder, k / 30.0), 18 + k);
}

TEST_F(Decoder, ReadsColoursByTheSourcesMatrixAndRange) {
  struct Case {
    std::string format, tag, range;
    double kr, kb;
    int chromaSamples;
  };
  // Of odd size, and wider than any vector.
  const Size size{71, 33};
  // The sample counts round up at the odd edges: halving 71 by 33 both ways gives 36 by 17, and a
  // quarter of the width gives 18.
  for (const auto& [format, tag, range, kr, kb, chromaSamples] : {
           Case{"yuv420p", "bt709", "tv", 0.2126, 0.0722, 36 * 17},
           Case{"yuv420p", "bt709", "pc", 0.2126, 0.0722, 36 * 17},
           Case{"yuv420p", "unknown", "tv", 0.299, 0.114, 36 * 17},
           Case{"yuv420p10le", "bt2020nc", "tv", 0.2627, 0.0593, 36 * 17},
           Case{"yuv422p10le", "bt709", "pc", 0.2126, 0.0722, 36 * 33},
           Case{"yuv444p", "smpte170m", "tv", 0.299, 0.114, 71 * 33},
           Case{"yuv411p", "bt709", "tv", 0.2126, 0.0722, 18 * 33},
           Case{"yuv411p", "bt709", "pc", 0.2126, 0.0722, 18 * 33},
       }) {
    SCOPED_TRACE(fmt::format("{} {} {}", format, tag, range));
    const bool deep = format.ends_with("10le"), full = range == "pc";
    const double step = deep ? 4 : 1, most = deep ? 1023 : 255;
    std::string raw;
    // Appends one plane of a single value. Samples of 10 bits take two bytes with the low one
    // first; for 8 bits only that low byte is written.
    const auto plane = [&](int count, double value) {
      const long level = std::lround(value);
      const char bytes[] = {static_cast<char>(level & 255), static_cast<char>(level >> 8)};
      for (int i = 0; i < count; ++i) raw.append(bytes, deep ? 2 : 1);
    };
    const Rgba colours[] = {{230, 20, 40}, {10, 200, 90}, {60, 90, 250}, {255, 255, 255}, {0, 0, 0}};
    for (const Rgba colour : colours) {
      const double y = (kr * colour.r + (1 - kr - kb) * colour.g + kb * colour.b) / 255;
      const double chromaRange = full ? most : 224 * step;
      // In the limited range white gives 16 + 219 = 235, or 940 in 10 bits, where every level is
      // four times as large; in the full range it gives the highest value. Grey tones have both
      // chroma planes at the middle, 128 or 512.
      plane(size.width * size.height, full ? y * most : (16 + 219 * y) * step);
      plane(chromaSamples, 128 * step + chromaRange * (colour.b / 255.0 - y) / (2 - 2 * kb));
      plane(chromaSamples, 128 * step + chromaRange * (colour.r / 255.0 - y) / (2 - 2 * kr));
    }
    // The ffv1 codec is lossless, so any difference beyond rounding comes from the conversion to
    // RGB. At one frame per second, second n shows colour n.
    Ffmpeg({"-f", "rawvideo", "-s", "71x33", "-r", "1", "-pix_fmt", format, "-i", temp.Write("raw", raw),
            "-c:v", "ffv1", "-colorspace", tag, "-color_range", range, temp / "colours.mkv"});
    const auto decoder = Open(temp / "colours.mkv");
    for (int n = 0; n < std::ssize(colours); ++n) {
      EXPECT_LE(LargestDifference(*decoder->FrameAt(n, {})->bitmap, Bitmap(size, colours[n])), 1) << n;
    }
  }
}

TEST_F(Decoder, PutsEveryPixelInItsPlaceAndTurnsAsAPlayerDoes) {
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=102x38:d=0.1", "-c:v", "libx264", temp / "flat.mp4"});
  for (const int anticlockwise : {0, 90, 180, 270}) {
    SCOPED_TRACE(anticlockwise);
    const std::string path = temp / "turned.mp4";
    Ffmpeg({"-i", temp / "flat.mp4", "-c", "copy", "-metadata:s:v", fmt::format("rotate={}", anticlockwise),
            path});
    const auto decoder = Open(path);
    // The tag counts anticlockwise and the decoder clockwise, so 90 becomes 270, and the remainder
    // turns 360 back into 0.
    EXPECT_EQ(decoder->info().rotation, (360 - anticlockwise) % 360);
    EXPECT_EQ(decoder->FrameAt(0, {})->bitmap->size(), (Size{102, 38}));

    // Here ffmpeg turns the picture itself, as the tag asks, and so supplies the upright picture
    // to compare with.
    const std::string raw =
        Ffmpeg({"-i", path, "-frames:v", "1", "-sws_flags", "neighbor+accurate_rnd+full_chroma_int", "-f",
                "rawvideo", "-pix_fmt", "rgba", "-"});
    Bitmap wanted(decoder->info().uprightSize());
    // Must hold before the copy below, which would otherwise write past the end of the bitmap or
    // leave part of it unset.
    ASSERT_EQ(raw.size(), wanted.bytes().size());
    std::ranges::copy(raw, wanted.bytes().begin());
    EXPECT_LE(LargestDifference(*decoder->FrameAt(0, {.upright = true})->bitmap, wanted), 1);
    EXPECT_EQ(decoder->FrameAt(0, {.maxSide = 51, .upright = true})->bitmap->size(),
              (anticlockwise % 180 ? Size{19, 51} : Size{51, 19}));
  }
}

TEST_F(Decoder, ReadsSoundAtAnyPositionAndRate) {
  for (const std::string name : {"a.m4a", "a.mp3", "a.opus", "a.flac", "a.wav"}) {
    SCOPED_TRACE(name);
    const std::string file = ReadText(NumberedClip{.seconds = 6, .picture = false}.Write(temp / name));
    const auto decoder = *opener.Open({.bytes = std::make_shared<const Bytes>(file.begin(), file.end())});
    std::vector<float> second(2 * 48000);
    for (const double start : {0.0, 1.0, 4.25, 2.1, 0.0}) {
      ASSERT_EQ(*decoder->ReadSamples(std::llround(start * 48000), {48000, 2}, second), second.size());
      // A beep sounds in the middle of each second, so reading from 4.25 must find it after 0.25
      // seconds. The starts go back as well as forward, to test seeking.
      EXPECT_THAT(BeepTimes(second, 48000, 2), ElementsAre(DoubleNear(0.5 - std::fmod(start, 1), 0.002)))
          << start;
      EXPECT_NEAR(std::ranges::max(second), 0.5, 0.08);
    }
    // From 5.5 seconds only half a second is left: 24000 samples in each of two channels, give or
    // take the codec's padding. Far past the end the count is 0, not an error.
    EXPECT_NEAR(static_cast<double>(*decoder->ReadSamples(5 * 48000 + 24000, {48000, 2}, second)), 48000,
                2048);
    EXPECT_EQ(*decoder->ReadSamples(60 * 48000, {48000, 2}, second), 0);
  }
}

TEST_F(Decoder, NeverTakesACutOffOrDamagedFileForAShortOne) {
  for (const std::string name : {"clip.mp4", "clip.mkv"}) {
    SCOPED_TRACE(name);
    const std::string whole =
        ReadText(NumberedClip{.seconds = 4, .options = {"-movflags", "faststart"}}.Write(temp / name));
    // The index of the MP4 was moved to the front, so the shortened file still opens and promises
    // 4 seconds; only reading on shows that the last quarter is gone.
    const std::string cut = temp.Write("cut", whole.substr(0, whole.size() * 3 / 4));
    EXPECT_FALSE(Open(cut)->CheckWhole());
    EXPECT_THAT(ErrorOnTheWay(*Open(cut)), HasSubstr("cut off"));
    EXPECT_FALSE(Open(cut)->FrameAt(3.9, {}));
    EXPECT_EQ(ErrorOnTheWay(*Open(temp / name)), "");
  }

  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:d=2", "-c:v", "libx264", temp / "busy.mp4"});
  std::string damaged = ReadText(temp / "busy.mp4");
  // Overwrites 4000 bytes in the middle without changing the length, so the offsets in the index
  // stay right and frames before the damage can still be read.
  damaged.replace(damaged.size() / 2, 4000, 4000, '\xff');
  const auto decoder = Open(temp.Write("damaged.mp4", damaged));
  EXPECT_THAT(ErrorOnTheWay(*decoder), HasSubstr("damaged"));
  EXPECT_TRUE(decoder->FrameAt(0.1, {}));
}

/// Pieces of a stream joined as they are, as copying one file after another makes them.
TEST_F(Decoder, RefusesAClipWhoseTimesGoBackAndTakesOneWhoseTimesJumpOn) {
  struct Case {
    std::string offset;  // of the second piece's clock
    bool goesBack;
  };
  const std::string first = NumberedClip{}.Write(temp / "first.ts");
  const auto startOf = [](const std::string& path) { return ProbeNumber(path, "format=start_time"); };
  // The first piece lasts 2 seconds, so a second clock that starts at 1.96 still overlaps it by
  // about a frame, while 2.5 and 12 only leave a gap.
  for (const auto& [offset, goesBack] :
       {Case{"0", true}, Case{"1.5", true}, Case{"1.96", true}, Case{"2.5", false}, Case{"12", false}}) {
    SCOPED_TRACE(offset);
    const std::string second =
        NumberedClip{.options = {"-output_ts_offset", offset}}.Write(temp / "second.ts");
    const auto joined = Open(temp.Write("joined.ts", ReadText(first) + ReadText(second)));
    const auto whole = joined->CheckWhole();
    if (goesBack) {
      ASSERT_FALSE(whole);
      EXPECT_THAT(whole.error().message, HasSubstr("times go back"));
    } else {
      ASSERT_TRUE(whole) << whole.error().message;
      EXPECT_EQ(NumberAt(*joined, 1.9), 57);
      // The difference between the two start times places the second piece, and 0.51 seconds into
      // it is frame 15.
      EXPECT_EQ(NumberAt(*joined, startOf(second) - startOf(first) + 0.51), 15);
    }
  }
  // Where only the sound goes back, in a piece that keeps its stream number.
  Ffmpeg({"-i", first, "-c", "copy", "-vn", "-mpegts_start_pid", "0x101", temp / "sound.ts"});
  const auto whole =
      Open(temp.Write("joined.ts", ReadText(first) + ReadText(temp / "sound.ts")))->CheckWhole();
  ASSERT_FALSE(whole);
  EXPECT_THAT(whole.error().message, HasSubstr("times go back"));
}

TEST_F(Decoder, OpensNothingButTheFileItself) {
  const std::string clip = NumberedClip{.seconds = 0.2}.Write(temp / "clip.ts");
  // A pipe without a writer would block an ordinary open for reading, so it has to be refused
  // before that.
  ASSERT_EQ(mkfifo((temp / "pipe.mp4").c_str(), 0600), 0);
  for (const std::string& path : {
           "file:" + clip,
           "concat:" + clip,
           temp / "pipe.mp4",
           temp.Write("list.m3u8",
                      "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + clip + "\n#EXT-X-ENDLIST\n"),
           temp.Write("list.mp4", "ffconcat version 1.0\nfile clip.ts\n"),
       }) {
    EXPECT_FALSE(opener.Open({.path = path})) << path;
  }
  // The name resembles an address and a numbered pattern and has a misleading extension, yet it is
  // an ordinary file and must open.
  EXPECT_TRUE(opener.Open({.path = temp.Write("http: a%02d \"b\"\n.txt", ReadText(clip))}));
}

}  // namespace
}  // namespace velmix
