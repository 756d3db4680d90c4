#include <signal.h>

#include <filesystem>

#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

using testing::IsEmpty;

class VideoFaults : public VideoJourneyTest {
 protected:
  /// The first encoder reads so slowly that it is always caught in mid-run. Its process id is in "encoder".
  void SlowTheFirstEncoder(const std::string& beside = ":") {
    WrapFfmpeg(R"(case "$*" in *rawvideo*) if [ ! -e "$HOME/encoder" ]; then
                    echo $$ >"$HOME/encoder"
                    set -- -readrate 0.02 "$@"
                  )" +
               beside + "\nfi ;; esac");
  }
  int Encoder() const { return std::stoi(ReadText(temp / "encoder")); }

  void ExpectNothingPartial() const {
    EXPECT_THAT(NamesIn(Album()), IsEmpty());
    EXPECT_THAT(NamesIn(home.appData + "/.partial"), IsEmpty());
  }

  void ExpectASecondExportWorks(Journey& journey) {
    ASSERT_TRUE(journey.Do(kExporting)) << journey.Finish().log;
    EXPECT_EQ(DecodeFrames(Exported()).size(), 60);
    EXPECT_EQ(Probe(Exported(), "stream=codec_type"), "video\naudio");
  }

  /// Its frames are too large for a pipe to hold the whole export.
  const std::string clip = NumberedClip{.filter = "scale=480:240"}.Write(temp / "clip.mp4");
  /// Up to where the encoder has begun to read.
  const std::string untilEncoding = Opening(clip) + "tap Export\nwait Progress\nsee 20%\n";
};

TEST_F(VideoFaults, NoNameOfAFileOrOfTheHomeChangesACommand) {
  const std::string runtime = home.runtime;
  home = UserHome(temp / "Ann's \"own\" home\n2");
  home.runtime = runtime;
  for (const std::string name : {"-a \"b\" 'c' $(d) \\", "{TEMPORARY_CACHE_PATH} -y out\n.mp4"}) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(clip, temp / name);
    ASSERT_TRUE(Completes(Opening(temp / name) + "tap Tools/Trim\nset Trim 0.2 1\n" + kExporting));
    EXPECT_EQ(DecodeFrames(Exported()).size(), 24);
    EXPECT_EQ(BeepTimes(DecodeSamples(Exported()), 48000, 1).size(), 1);
  }
}

TEST_F(VideoFaults, AnEncoderThatIsKilledEndsInANotice) {
  // Killed as soon as its file is there, which is after the first frames.
  SlowTheFirstEncoder(
      R"((until [ -e "$XDG_DATA_HOME"/velmix/.partial/render.mp4 ]; do sleep 0.02; done; kill -9 $$) &)");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(Opening(clip) + "tap Export\nwait Notice\nsee The export failed"))
      << journey.Finish().log;
  ExpectNothingPartial();
  ExpectASecondExportWorks(journey);
}

TEST_F(VideoFaults, AFailedMuxOrAnAlbumThatCannotBeMadeEndsInANotice) {
  WrapFfmpeg(R"(case "$*" in *muxed*) [ -e "$HOME/mended" ] || set -- -no_such_option "$@" ;; esac)");
  Journey journey(home);
  ASSERT_TRUE(journey.Do(Opening(clip) + "tap Export\nwait Notice\nsee The export failed"));
  ExpectNothingPartial();

  temp.Write("mended", "");
  temp.Write("DCIM", "a file in the folder's place");
  ASSERT_TRUE(journey.Do("tap Export\nwait Notice\nsee DCIM"));
  ExpectNothingPartial();

  std::filesystem::remove(temp / "DCIM");
  ExpectASecondExportWorks(journey);
}

TEST_F(VideoFaults, CancellingSavesNothingAndSaysNothing) {
  SlowTheFirstEncoder();
  Journey journey(home);
  ASSERT_TRUE(journey.Do(untilEncoding + "tap Cancel\ngone Progress"));
  EXPECT_NE(kill(Encoder(), 0), 0);
  ExpectNothingPartial();
  ExpectASecondExportWorks(journey);
}

TEST_F(VideoFaults, ClosingTheWindowEndsTheExport) {
  SlowTheFirstEncoder();
  ASSERT_TRUE(Completes(untilEncoding));
  EXPECT_NE(kill(Encoder(), 0), 0);
  ExpectNothingPartial();
}

TEST_F(VideoFaults, AnExportGoesOnWhileTheWindowIsMinimised) {
  ASSERT_TRUE(Completes(Opening(clip) + "tap Export\nhide\nwait Result"));
  EXPECT_EQ(DecodeFrames(Exported()).size(), 60);
}

TEST_F(VideoFaults, WhatIsNoVideoEndsInANoticeWithAWayBack) {
  temp.Write("text.mp4", "not a video");
  temp.Write("empty.mp4", "");
  NumberedClip{.picture = false}.Write(temp / "sound.mp4");
  std::string script;
  for (const char* name : {"text.mp4", "empty.mp4", "sound.mp4", "missing.mp4"}) {
    script += Opening(name) + "wait Notice\n";
  }

  // With its index at the front, only the editor's player finds that the end is missing.
  const std::string cut = NumberedClip{.options = {"-movflags", "+faststart"}}.Write(temp / "cut.mp4");
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 3 / 4);
  script += Opening(cut) + "wait Notice\nsee pick another\ntap Back\n";
  // Two pieces of a stream joined as they are, the second one from the same time as the first.
  const std::string piece = ReadText(NumberedClip{}.Write(temp / "piece.ts"));
  temp.Write("joined.ts", piece + piece);
  script += Opening("joined.ts") + "wait Notice\nsee times go back\ntap Back\n";
  ASSERT_TRUE(Completes(script + Opening(clip) + kExporting));
}

TEST_F(VideoFaults, AClipDeletedWhileItIsOpenDoesNotLoseItsSoundInSilence) {
  Journey journey(home);
  ASSERT_TRUE(journey.Do(Opening(clip) + "tap Tools/Trim\nset Trim 0.5 1.5"));
  std::filesystem::remove(clip);
  ASSERT_TRUE(journey.Do("tap Export\nwait Notice\nsee sound\ntap Back\nwait PickVideo"));
  ExpectNothingPartial();
}

TEST_F(VideoFaults, ASoundWhoseFormatCannotBeFoundIsToldAndNeverLeftOutInSilence) {
  const std::string picture = NumberedClip{.sound = false}.Write(temp / "picture.mp4");
  struct Case {
    std::string name;
    Arguments sound;
  };
  // A transport stream names its tracks ahead of their packets: here none of them, or none that decodes.
  for (const auto& [name, sound] : {
           Case{"none.ts", {"-f", "lavfi", "-i", "anullsrc=r=48000,atrim=end_sample=0", "-c:a", "aac"}},
           Case{"noise.m2ts",
                {"-f", "lavfi", "-i", "sine=r=48000:d=2", "-c:a", "ac3", "-bsf:a", "noise=amount=1"}},
       }) {
    SCOPED_TRACE(name);
    Arguments made{"-i", picture};
    made.insert(made.end(), sound.begin(), sound.end());
    made.insert(made.end(), {"-map", "0:v", "-map", "1:a", "-c:v", "copy", temp / name});
    Ffmpeg(made);
    ASSERT_TRUE(Completes(Opening(name) + "wait Notice\nsee sound can't be read\n" +
                          "tap Export\nwait Notice\nsee The export failed"));
    ExpectNothingPartial();
  }
}

TEST_F(VideoFaults, AClipOverALimitIsRefusedWithItsPanel) {
  NumberedClip{.seconds = 31, .rate = "1", .sound = false}.Write(temp / "long.mp4");
  NumberedClip{.seconds = 0.1, .sound = false, .filter = "scale=1922:32"}.Write(temp / "wide.mp4");
  // A second of frames whose last one a damaged time stamp puts a million seconds on: the work on it is
  // bounded by its frames, not by that, and it is told at once.
  NumberedClip{.seconds = 1,
               .sound = false,
               .options = {"-vf", "setpts='if(eq(N,29),1000000/TB,PTS)'", "-fps_mode", "passthrough", "-c:v",
                           "mjpeg", "-bf", "0"}}
      .Write(temp / "far.mkv");
  ASSERT_TRUE(Completes(
      Opening("long.mp4") + "wait TooLong\npick wide.mp4\ntap PickAnother\nwait TooLarge\n" +
      "pick far.mkv\ntap PickAnother\nwait TooLong\n" + "key escape\n" + Opening(clip) + "wait Export"));
  EXPECT_LT(outcome.SecondsOf("pick far.mkv", "wait TooLong"), 10);
}

}  // namespace
}  // namespace velmix
