#include <fmt/core.h>

#include <cmath>
#include <numeric>
#include <ranges>
#include <set>

#include "engine/base/strings.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

std::vector<int> NumbersIn(const std::string& path) {
  std::vector<int> numbers;
  for (const Bitmap& frame : DecodeFrames(path)) numbers.push_back(FrameNumber(frame));
  return numbers;
}

std::vector<int> Counting(int first, int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

/// From the file's start, where the sound may begin after the picture. On the file's own clock, since without
/// -copyts FFmpeg counts a transport stream's sound from its own start.
std::vector<double> BeepsIn(const std::string& path) {
  const std::string placed = path + ".wav";
  Ffmpeg({"-copyts", "-i", path, "-af", "aresample=async=1:min_hard_comp=0.001:first_pts=0", placed});
  auto beeps = BeepTimes(DecodeSamples(placed), 48000, 1);
  std::remove(placed.c_str());
  for (double& beep : beeps) beep -= ProbeNumber(path, "format=start_time");
  return beeps;
}

auto At(double seconds) { return DoubleNear(seconds, 0.015); }

using VideoTiming = VideoJourneyTest;

TEST_F(VideoTiming, CutsWhereTheHandlesStoodAndAResetBringsTheWholeClipBack) {
  NumberedClip{.seconds = 5}.Write(temp / "clip.mp4");
  WrapFfmpeg("");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(Opening("clip.mp4") + "tap Tools/Trim\nset Trim 1.2 3.7\n" + kExporting));
  EXPECT_EQ(NumbersIn(Exported()), Counting(36, 75));
  EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.3), At(1.3), At(2.3)));
  EXPECT_NEAR(ProbeNumber(Exported(), "format=duration"), 2.5, 0.05);

  ASSERT_TRUE(journey.Do("tap Back\ntap ResetTrim\n" + kExporting));
  EXPECT_EQ(NumbersIn(Exported()), Counting(0, 150));
  EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.5), At(1.5), At(2.5), At(3.5), At(4.5)));
  ASSERT_TRUE(Completed(journey.Finish()));

  const std::string runs = ReadText(temp / "runs");
  EXPECT_THAT(Split(runs, '\n'), testing::Contains(testing::HasSubstr("clip.mp4")).Times(2))
      << "one extraction and one cut";
}

TEST_F(VideoTiming, AFirstRunWithoutSettingsGoesFromACubeToATrimmedFile) {
  home.WriteSettings("");
  NumberedClip{.seconds = 5, .rate = "30000/1001"}.Write(temp / "clip.mp4");
  ASSERT_TRUE(Completes(kImporting + Opening("clip.mp4") + "tap Looks/1\ntap Looks/1\nset Strength 0.8\n" +
                        "tap Tools/Trim\nset Trim 1.5 4\n" + kExporting));
  EXPECT_EQ(NumbersIn(Exported()), Counting(45, 75));
  EXPECT_NEAR(ProbeNumber(Exported(), "stream=avg_frame_rate", "v"), 30000. / 1001, 1e-4);
}

TEST_F(VideoTiming, ARangeShorterThanAFrameExportsOne) {
  NumberedClip{}.Write(temp / "clip.mp4");
  for (const std::string end : {"1.01", "1"}) {
    ASSERT_TRUE(Completes(Opening("clip.mp4") + "tap Tools/Trim\nset Trim 1 " + end + "\n" + kExporting));
    EXPECT_THAT(NumbersIn(Exported()), ElementsAre(30));
  }
}

TEST_F(VideoTiming, SoundThatCannotBeCopiedIsConverted) {
  struct Case {
    std::string file, codec;
  };
  for (const Case& c : {Case{"a.mkv", "libopus"}, Case{"b.mov", "pcm_s16le"}, Case{"c.mp4", "libmp3lame"}}) {
    SCOPED_TRACE(c.codec);
    NumberedClip{.options = {"-c:a", c.codec}}.Write(temp / c.file);
    ASSERT_TRUE(
        Completes(Opening(c.file) + kExporting + "tap Back\ntap Tools/Trim\nset Trim 1.2 2\n" + kExporting));
    const auto names = NamesIn(Album());
    EXPECT_THAT(BeepsIn(Album() + "/" + names.end()[-2]), ElementsAre(At(0.5), At(1.5)));
    EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.3)));
  }
}

TEST_F(VideoTiming, ASilentClipGetsNoSoundFromAnEarlierOne) {
  NumberedClip{.sound = false}.Write(temp / "silent.mp4");
  for (const std::string name : {"audio.m4a", "audio_crop.m4a"}) {
    temp.Write(".local/share/velmix/" + name, "");
    NumberedClip{.picture = false}.Write(home.appData + "/" + name);
  }
  ASSERT_TRUE(Completes(Opening("silent.mp4") + kExporting + "tap Back\ntap Tools/Trim\nset Trim 0.5 1\n" +
                        kExporting));
  for (const std::string& name : NamesIn(Album())) {
    EXPECT_EQ(Probe(Album() + "/" + name, "stream=codec_type"), "video");
  }
}

TEST_F(VideoTiming, SoundThatBeginsLateOrEndsEarlyKeepsItsPlace) {
  Ffmpeg({"-i", NumberedClip{.seconds = 3, .sound = false}.Write(temp / "picture.mp4"), "-itsoffset", "0.4",
          "-i", NumberedClip{.seconds = 1, .picture = false}.Write(temp / "sound.m4a"), "-c", "copy",
          temp / "clip.mp4"});
  Journey journey(home);
  ASSERT_TRUE(journey.Do(Opening("clip.mp4") + kExporting));
  EXPECT_EQ(NumbersIn(Exported()), Counting(0, 90));
  EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.9)));

  ASSERT_TRUE(journey.Do("tap Back\ntap Tools/Trim\nset Trim 2 3\n" + kExporting)) << journey.Finish().log;
  EXPECT_EQ(NumbersIn(Exported()), Counting(60, 30));
}

TEST_F(VideoTiming, AVariableFrameRateKeepsItsLengthAndItsStep) {
  // Five frames a second at first, and then thirty.
  NumberedClip{.seconds = 3, .filter = "select='gte(n,45)+not(mod(n,6))'", .options = {"-fps_mode", "vfr"}}
      .Write(temp / "clip.mp4");
  ASSERT_TRUE(Completes(Opening("clip.mp4") + kExporting));

  EXPECT_NEAR(ProbeNumber(Exported(), "stream=avg_frame_rate", "v"), 30, 0.01);
  const std::vector<int> numbers = NumbersIn(Exported());
  ASSERT_EQ(numbers.size(), 90);
  for (int k = 0; k < 90; ++k) EXPECT_EQ(numbers[k], k < 45 ? k / 6 * 6 : k) << k;
  EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.5), At(1.5), At(2.5)));
}

/// Clips whose frames come as a phone's do. Each frame shows its number, and `time` says when it begins.
TEST_F(VideoTiming, UnevenFramesAreAllExportedEachNearItsTime) {
  struct Case {
    std::string name;
    int frames;
    std::string time;     // of frame N, in seconds
    bool copied = false;  // into Matroska, which declares the average rate
    double pace = 30;     // of the frames, which the export may pass by a little
  };
  for (const auto& [name, frames, time, copied, pace] : {
           // The first frame early, then a steady run.
           Case{"stall.mp4", 41, "if(eq(N,0),0,0.185+(N-1)/30)"},
           Case{"slower_in_the_middle.mp4", 60, "if(lt(N,30),N/30,if(lt(N,54),1+(N-30)/24,2+(N-54)/30))"},
           Case{"slower_then_faster.mkv", 54, "if(lt(N,24),N/24,1+(N-24)/30)"},
           // Up to 3 ms early or late, and a frame every 33.3 ms on average.
           Case{"jitter.mp4", 60, "N/30+if(N,mod(N*7,5)-2,0)*0.0015"},
           // A short stall pulls the average that Matroska declares less than 1% below the pace.
           Case{"stall_copied.mkv", 250, "if(eq(N,0),0,0.06+(N-1)/30)", true},
           // Frame 10 is on display for 2.5 ms only.
           Case{"short.mp4", 30, "if(eq(N,11),10/30+0.0025,N/30)"},
           // Up to a third of a frame early or late, so that some frames last a few milliseconds.
           Case{"fast_jitter.mp4", 240, "N/120+if(N,mod(N,11)-5,0)/5/360", false, 120},
           // Two short frames first, 2.5 ms each, which a film keeps from 100 a second on; and a first frame
           // of 2 ms, as every other is, which the player shows only where its lead is less, above 125.
           Case{"short_first.mp4", 120, "if(lt(N,3),N*0.0025,(N-2)/60)", false, 100},
           Case{"short_by_turns.mp4", 240, "floor(N/2)/60+mod(N,2)*0.002", false, 125},
       }) {
    SCOPED_TRACE(name);
    NumberedClip{.seconds = frames / 30. + 0.5,
                 .filter = fmt::format("select='lt(n,{})',settb=1/90000,setpts='({})/TB'", frames, time),
                 .options = {"-fps_mode", "passthrough", "-enc_time_base", "1/90000",
                             "-video_track_timescale", "90000"}}
        .Write(temp / (copied ? name + ".mp4" : name));
    if (copied) Ffmpeg({"-i", temp / (name + ".mp4"), "-c", "copy", temp / name});
    ASSERT_TRUE(Completes(Opening(name) + kExporting));

    const double rate = ProbeNumber(Exported(), "stream=avg_frame_rate", "v");
    EXPECT_GE(rate, pace - 0.05);
    EXPECT_LE(rate, pace == 30 ? 30.05 : pace * 1.2);
    const std::vector<int> numbers = NumbersIn(Exported());
    EXPECT_EQ(std::set(numbers.begin(), numbers.end()).size(), frames) << "no frame is lost";
    // Frame n is on display from begins[n] up to begins[n + 1]; each exported frame shows the one that is
    // on display within half a frame of its own time.
    std::vector<double> begins;
    const std::string times = Probe(temp / name, "packet=pts_time", "v");
    for (const std::string_view line : Split(times, '\n')) begins.push_back(ParseNumber(line).value());
    std::ranges::sort(begins);
    for (double& begin : std::views::reverse(begins)) begin -= begins.front();  // as the app counts
    begins.push_back(HUGE_VAL);
    ASSERT_EQ(begins.size(), frames + 1);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      constexpr double kRounding = 0.002;  // of the timestamps, which files commonly give in milliseconds
      const double time = k / rate, half = 0.5 / rate + kRounding;
      const int n = numbers[k];
      EXPECT_TRUE(n >= 0 && n < frames && begins[n] < time + half && begins[n + 1] > time - half)
          << "frame " << k << " at " << time << " s shows " << n << ", on display from " << begins[n]
          << " s to " << begins[n + 1] << " s";
    }
    EXPECT_NEAR(numbers.size() / rate, ProbeNumber(temp / name, "format=duration"), 0.05);
  }
}

TEST_F(VideoTiming, AStartTimeNeitherLengthensTheExportNorMovesItsSound) {
  struct Case {
    std::string name;
    Arguments options;
  };
  for (const auto& [name, options] : {
           Case{"late.mp4", {"-output_ts_offset", "5"}},
           // NUT counts its length from timestamp 0.
           Case{"late.nut", {"-output_ts_offset", "3"}},
           Case{"later.nut", {"-output_ts_offset", "40"}},
           // A camera's program stream, whose frames mostly have no presentation time.
           Case{"camera.mpg",
                {"-c:v", "mpeg2video", "-bf", "2", "-c:a", "mp2", "-f", "mpeg", "-packetsize", "16384"}},
       }) {
    SCOPED_TRACE(name);
    NumberedClip{.seconds = 4.25, .options = options}.Write(temp / name);
    ASSERT_TRUE(Completes(Opening(name) + kExporting));
    EXPECT_EQ(NumbersIn(Exported()), Counting(0, 128));
    EXPECT_NEAR(ProbeNumber(Exported(), "format=duration"), 4.27, 0.05);
    EXPECT_THAT(BeepsIn(Exported()), ElementsAre(At(0.5), At(1.5), At(2.5), At(3.5)));
  }
}

/// Where one starts a little after the other, as after a cut or a copy into another container. Where the
/// picture starts within 50 ms after the sound, its first frame is where the clip starts, and the sound
/// before it is left out.
TEST_F(VideoTiming, TheSoundKeepsItsPlaceAgainstThePictureWhicheverStartsFirst) {
  struct Case {
    std::string name;
    // The picture's delay is on top of the sound's priming, which in Matroska and MPEG-TS comes first.
    std::string pictureDelay, soundDelay;
    std::vector<std::string> options;
  };
  for (const auto& [name, pictureDelay, soundDelay, options] : {
           Case{"a.mp4", "0.04", "0", {}},
           Case{"b.mkv", "0.02", "0", {}},
           Case{"c.ts", "0.02", "0", {}},
           Case{"d.webm", "0.02", "0", {"-c:v", "libvpx-vp9", "-c:a", "libopus"}},
           // Camcorders write MPEG-TS, in which FFmpeg counts the sound from its own start.
           Case{"e.ts", "0", "0.1", {}},
           Case{"f.m2ts", "0", "0.25", {}},
           Case{"g.mkv", "0", "0.25", {}},
           // An M2TS names its AAC only in its packets, which come here after the picture has been described.
           Case{"h.m2ts", "0", "0.35", {"-c:a", "aac"}},
       }) {
    SCOPED_TRACE(name);
    const std::string made = NumberedClip{.seconds = 3, .options = options}.Write(temp / ("made_" + name));
    Ffmpeg({"-itsoffset", pictureDelay, "-i", made, "-itsoffset", soundDelay, "-i", made, "-map", "0:v",
            "-map", "1:a", "-c", "copy", temp / name});
    // When each beep comes, counted from the first frame.
    const auto fromPicture = [](const std::string& path) {
      std::vector<double> beeps = BeepsIn(path);
      // Beeps count from the file's start. MPEG-TS lists its streams once more under its program.
      const double start = ParseNumber(Split(Probe(path, "stream=start_time", "v"), '\n')[0]).value() -
                           ProbeNumber(path, "format=start_time");
      for (double& beep : beeps) beep -= start;
      return beeps;
    };
    const std::vector<double> source = fromPicture(temp / name);
    ASSERT_EQ(source.size(), 3);
    for (const std::string trim : {"", "tap Tools/Trim\nset Trim 1 3\n"}) {
      ASSERT_TRUE(Completes(Opening(name) + trim + kExporting));
      const double from = trim.empty() ? 0 : 1;
      const std::vector<double> exported = fromPicture(Exported());
      ASSERT_EQ(exported.size(), trim.empty() ? 3 : 2);
      for (std::size_t k = 0; k < exported.size(); ++k) {
        EXPECT_NEAR(exported[k], source[k + source.size() - exported.size()] - from, 0.002) << k;
      }
    }
  }
}

}  // namespace
}  // namespace velmix
