/*
 * Chooses music tracks in the real app and tells from the pitch of the exported sound which one
 * was used. A ScriptedServer hands out the list and the tracks; the clip hums at 300 Hz, while the
 * tracks start at 1000 and 700 Hz, so no two can be mistaken for each other. Open brings a clip to
 * the music tool, Export runs further steps there and comes back to it, and PitchAt then measures
 * the newest state of the album.
 */
#include <fmt/core.h>

#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

constexpr int kClipsOwn = 300;

/// One pitch in its first second and twice that afterwards, so that a test hears where it starts.
std::string Track(int hertz, double seconds) {
  // gte(t,1) is 0 before the first second is over and 1 from then on, so Track(1000, 8) sounds at
  // 1000 Hz for a second and at 2000 Hz for seven.
  const std::string wave = fmt::format("aevalsrc='0.5*sin(2*PI*{}*(1+gte(t,1))*t)':d={}", hertz, seconds);
  return Ffmpeg({"-f", "lavfi", "-i", wave, "-f", "mp3", "-"});
}

class MusicJourney : public VideoJourneyTest {
 protected:
  MusicJourney() {
    home.WriteSettings("[ads]\nenabled = false\n" + server.SettingsText());
    server.Route(std::string(kMusicListPath), {.body = R"({"data":[
        {"Name":"Long","AudioLink":"/long.mp3"}, {"Name":"Short","AudioLink":"/short.mp3"},
        {"Name":"Prose","AudioLink":"/prose.mp3"}]})"});
    server.Route("/long.mp3", {.body = Track(1000, 8)});
    // Shorter than the exports that use it, and over before its pitch would double.
    server.Route("/short.mp3", {.body = Track(700, 0.9)});
    server.Route("/prose.mp3", {.body = "not a sound"});
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x32:r=10:d=4", "-f", "lavfi", "-i",
            fmt::format("sine={}:d=4", kClipsOwn), temp / "clip.mp4"});
  }

  bool Open(Journey& journey, const std::string& clip = "clip.mp4") {
    return journey.Do("pick " + clip +
                      "\ntap PickVideo\nwait Preview\ngone PictureStatus\ntap Tools/Music\n");
  }

  /// Takes the steps, exports, and returns to the editor.
  void Export(Journey& journey, const std::string& steps) {
    // The steps must end with a line break, since the export is appended to them as it stands.
    ASSERT_TRUE(journey.Do(steps + "tap Export\nwait Result\ntap Back\ngone Result\ntap Tools/Music\n"))
        << journey.Finish().log;
  }

  /// Of the export, over the half second from there.
  double PitchAt(double seconds) const {
    constexpr int kRate = 48000;
    const std::vector<float> samples = DecodeSamples(Exported(), kRate);
    const auto first = static_cast<std::size_t>(seconds * kRate);
    int crossings = 0;
    // A wave crosses zero twice in each period, so the crossings in half a second equal its
    // frequency: 1000 Hz has 500 periods there and 1000 crossings. An export that is too short
    // makes at() throw.
    for (std::size_t i = first; i < first + kRate / 2; ++i)
      crossings += (samples.at(i) < 0) != (samples.at(i + 1) < 0);
    return crossings;
  }

  ScriptedServer server;
};

TEST_F(MusicJourney, AChosenTrackOutlastsTrimsAndExportsUntilTheUserGoesBack) {
  Journey journey(home);
  ASSERT_TRUE(Open(journey));
  Export(journey, "tap Tracks/1/Use\nwait Tracks/1/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), 1000, 10);
  EXPECT_NEAR(PitchAt(3), 2000, 10);
  EXPECT_NEAR(ProbeNumber(Exported(), "format=duration"), 4, 0.1);

  // Had the track been cut along with the video, 0.2 s would lie at 1.7 s of it and sound at 2000
  // Hz.
  Export(journey, "tap Tools/Trim\nset Trim 1.5 3.5\n");
  EXPECT_NEAR(PitchAt(0.2), 1000, 10) << "a track starts with the trimmed video";
  EXPECT_NEAR(ProbeNumber(Exported(), "format=duration"), 2, 0.1);

  Export(journey, "tap Tracks/2/Use\nwait Tracks/2/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), 700, 10);
  // Asks for the video stream, which must keep its 2 s although the track ends after 0.9 s.
  EXPECT_NEAR(ProbeNumber(Exported(), "stream=duration", "v"), 2, 0.01) << "the track is shorter";

  Export(journey, "tap OwnSound/Use\nwait OwnSound/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), kClipsOwn, 10);
  Export(journey, "tap Tools/Trim\nset Trim 0 4\n");
  EXPECT_NEAR(PitchAt(3), kClipsOwn, 10);
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(MusicJourney, OneSoundAtATimeIsHeard) {
  Journey journey(home);
  // A track has 1000 Hz in its first second alone, so hearing 2000 and after it 1000 means that it
  // has started over. The trim to 2 s leaves room for both pitches.
  EXPECT_TRUE(Open(journey) && journey.Do(R"(hear 300
tap Tracks/1/Listen
hear 2000
tap Play
hear 300
tap Tracks/1/Use
hear 2000
hear 1000
tap Tools/Trim
set Trim 2 4
hear 2000
hear 1000
tap Tools/Music
tap OwnSound/Use
hear 300)"));
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(MusicJourney, ASilentClipTakesATrackAndTheNextClipDoesNotInheritIt) {
  Ffmpeg({"-i", temp / "clip.mp4", "-an", "-c", "copy", temp / "silent.mp4"});
  Journey journey(home);
  ASSERT_TRUE(Open(journey, "silent.mp4"));
  Export(journey, "tap Tracks/1/Use\nwait Tracks/1/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), 1000, 10);
  Export(journey, "tap OwnSound/Use\n");
  // With the clip's own sound back in use there is no sound stream at all, not a silent one.
  EXPECT_EQ(Probe(Exported(), "stream=codec_type"), "video");

  ASSERT_TRUE(journey.Do("tap Tracks/1/Use\nwait Tracks/1/InUse\ntap Back\n") && Open(journey));
  Export(journey, "wait OwnSound/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), kClipsOwn, 10);
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(MusicJourney, NeitherASlowNorABadTrackTakesThePlaceOfTheLastChoice) {
  // Takes the place of the route from the constructor, and holds the first download back until
  // Release, so that the second track is chosen while the first is still on its way.
  server.Route("/long.mp3", {.body = Track(1000, 8), .stallAfter = 20'000});
  Journey journey(home);
  ASSERT_TRUE(Open(journey));
  ASSERT_TRUE(
      journey.Do("tap Tracks/1/Use\nwait Tracks/1/Download\ntap Tracks/2/Use\nwait Tracks/2/InUse\n"));
  server.Release();
  // The late download has to end with Use on offer, not with InUse. The third track arrives in
  // full but can't be decoded, and the second stays in use.
  Export(journey,
         "wait Tracks/1/Use\ntap Tracks/3/Use\nwait Notice\nsee is not a sound\nwait Tracks/2/InUse\n");
  EXPECT_NEAR(PitchAt(0.2), 700, 10);
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(MusicJourney, AListThatStaysEmptySaysWhy) {
  server.Route(std::string(kMusicListPath), {.status = 500});
  Journey journey(home);
  ASSERT_TRUE(Open(journey) && journey.Do("see The music list could not be loaded\n"));
  // Changed while the app runs, so the new message can only come from the request that Retry
  // makes.
  server.Route(std::string(kMusicListPath), {.body = R"({"data":[]})"});
  EXPECT_TRUE(journey.Do("tap Retry\nsee The catalogue has no music\n"));
  EXPECT_TRUE(Completed(journey.Finish()));
}

}  // namespace
}  // namespace velmix
