/*
 * Drives the album page over files placed in its folder before the app starts. Scripts check the
 * listing, playing and deleting, and the folder is read afterwards to see what is really left. The
 * last test holds back a server's answer, so that the home list ends its load while the album is
 * in front.
 */
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using AlbumJourney = VideoJourneyTest;

TEST_F(AlbumJourney, ListsPlaysAndDeletes) {
  // The clip is encoded once and its bytes are copied, which is cheaper than nine encodings.
  const std::string clip = ReadText(NumberedClip{.seconds = 1, .sound = false}.Write(temp / "clip.mp4"));
  for (char name = 'b'; name <= 'j'; ++name) temp.Write(std::string("DCIM/Velmix/") + name + ".mp4", clip);
  temp.Write("DCIM/Velmix/a stray.txt", "no video");
  temp.Write("DCIM/Velmix/folder/inside.mp4", clip);

  // Names run backwards: j.mp4 is first and i.mp4 second, so the second is the one deleted. Eight
  // clips then remain, and the ninth entry is the text file, which brings a notice instead of a
  // movie. The folder is not listed, so there is no tenth.
  ASSERT_TRUE(Completes(R"(tap Album
wait MoreVideos
gone Videos/9
see 1000
tap Videos/1/Play
wait Movie
see j.mp4
key escape
hold Videos/2
tap Delete
wheel Videos 0 -2000
wheel Videos 0 -2000
tap Videos/9/Play
wait Notice
gone Videos/10
gone MoreVideos)"));
  EXPECT_FALSE(FileExists(Album() + "/i.mp4"));
  // Eight clips, the text file and the folder make ten.
  EXPECT_EQ(NamesIn(Album()).size(), 10);
}

TEST_F(AlbumJourney, ShowsTheWholeDurationOfALongClipAtTheDefaultWidth) {
  // One picture a second keeps a clip of 20 seconds small.
  const std::string clip = NumberedClip{.seconds = 20, .rate = "1", .sound = false}.Write(temp / "clip.mp4");
  temp.Write("DCIM/Velmix/long.mp4", ReadText(clip));
  ASSERT_TRUE(Completes("tap Album\nsee 20000 ms"));
}

TEST_F(AlbumJourney, AnEmptyAlbumSaysSoAndHostsTheStartAdvertisement) {
  home.WriteSettings("");
  ASSERT_TRUE(
      Completes("wait Banner\ntap Album\nsee Nothing here yet\nwait StartNative/NativeAd/Content\nshot "
                "empty.png\ntap Back\ntap CollapseAd\nwait Banner"));
  EXPECT_THAT(ReadText(home.appData + "/.analytics.jsonl"), testing::HasSubstr("house/native-start"));
}

// The home list hides the start advertisement when its load ends, also behind the album's page.
TEST_F(AlbumJourney, KeepsTheStartAdvertisementWhenTheHomeListEndsItsLoadBehindIt) {
  ScriptedServer server;
  server.Route("/categories", {.body = R"({"data":[]})", .stallAfter = 0});
  home.WriteSettings(server.SettingsText());
  Journey journey(home);
  ASSERT_TRUE(journey.Do("wait Banner\ntap Album\nsee Nothing here yet\nwait StartNative/NativeAd/Content"))
      << journey.Finish().log;
  // Without a request under way, Release would end no load and the check below would prove
  // nothing.
  ASSERT_GE(server.RequestCount("/categories"), 1) << "the list waits for its answer";
  server.Release();
  // The pause gives the released load time to end before the advertisement is looked for. The
  // result is dropped here because the finished journey is checked next.
  std::ignore = journey.Do("sleep 1\nwait StartNative/NativeAd/Content");
  EXPECT_TRUE(Completed(journey.Finish()));
}

}  // namespace
}  // namespace velmix
