/*
 * Runs the music catalogue against a scripted local server: the list is fetched, its entries
 * become items, and an item previews, downloads or uses its track. Outcomes are seen through each
 * item's state machine, whose states write their names into `events`, and through the shared
 * player, the notices and the file audio.mp3. BuildList fills `items` in the list's order; a test
 * then asks an item for something and waits for the result with NextEvent.
 */
#include <filesystem>

#include "catalogue/music/music_item.h"
#include "catalogue/music/music_list.h"
#include "common/globals.h"
#include "desktop/media/libav_opener.h"
#include "engine/io/files.h"
#include "engine/ui/graphics.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Mp3Of(int seconds) {
  return Ffmpeg({"-f", "lavfi", "-i", "sine=d=" + std::to_string(seconds), "-f", "mp3", "-"});
}

class Music : public QtEngineTest {
 protected:
  Music() {
    host.mediaOpener = &opener;
    // The durations come as a number, as text with a fraction and as a negative number. The third
    // link lacks the leading slash of the others, and its download is expected to fail.
    server.Route(std::string(kMusicListPath), {.body = R"({"data":[
        {"Name":"First","AudioLink":"/1.mp3","Duration":3725},
        {"Name":"Second","AudioLink":"/2.mp3","Duration":"86459.9"},
        {"Name":"Elsewhere","AudioLink":".example.org/3.mp3","Duration":-4}]})"});
    server.Route("/1.mp3", {.body = track});
  }

  // Steps the engine until the list reports that it has finished, which it does after a failed
  // fetch too. The child "Stale" shows that the container is cleared in either case.
  soundService& BuildList() {
    player = scene().Add<AudioSource>();
    globals().Set(global::camOutput, scene());
    auto& list = scene().Add<soundService>(settings);
    list.mContent = scene().AddChild("Tracks");
    list.mContent->AddChild("Stale");
    list.mPrefab = [this](Object& parent) -> Object& { return AddItem(parent); };
    bool finished = false;
    list.finished.Connect([&] { finished = true; });
    EXPECT_TRUE(StepUntil([&] { return finished; }));
    return list;
  }

  Object& AddItem(Object& parent) {
    Object& object = parent.AddChild("Item");
    auto& item = object.Add<contentAudio>(settings);
    item.mTextName = object.Add<Text>();
    item.mLength = object.Add<Text>();
    item.downloadPre = object.AddChild("Progress").Add<Box>(kWhite).object();
    item.useFSM = object.Add<Graph>();
    item.useFSM->AddState("Idle");
    for (const std::string event : {"previewAudio", "download", "t", "trackFailed"}) {
      item.useFSM->AddState(event).Do([this, event] { events.push_back(event); });
      item.useFSM->OnAny(event, event);
    }
    items.push_back(&item);
    return object;
  }

  // Moves the test's clock on by 0.01 before each check, so that whatever waits for time advances
  // with the engine's steps.
  bool RunUntil(const std::function<bool()>& condition) {
    return StepUntil([&] {
      clock.Advance(0.01);
      return condition();
    });
  }
  // Returns the first event and drops any others; if none came in time, at(0) throws and ends the
  // test.
  std::string NextEvent() {
    EXPECT_TRUE(RunUntil([&] { return !events.empty(); }));
    return std::exchange(events, {}).at(0);
  }
  std::string trackPath() const { return folders().appData + "/audio.mp3"; }

  const std::string track = Mp3Of(1);
  LibavOpener opener;
  ScriptedServer server;
  CatalogueSettings settings = server.settings();
  Handle<AudioSource> player;
  std::vector<contentAudio*> items;
  std::vector<std::string> events;
};

TEST_F(Music, ListsTheTracksOrStaysEmpty) {
  EXPECT_TRUE(BuildList().loaded);
  std::vector<std::string> shown;
  for (const contentAudio* item : items) shown.push_back(item->mTextName->text + " " + item->mLength->text);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 86459.9 loses its fraction and a whole day
  // of 86400 seconds, which leaves 59. A negative length shows as zero.
  EXPECT_THAT(shown, ElementsAre("First 01:02:05", "Second 00:00:59", "Elsewhere 00:00:00"));

  server.Stop();
  const soundService& offline = BuildList();
  EXPECT_FALSE(offline.loaded);
  EXPECT_EQ(offline.mContent->childCount(), 0);
}

TEST_F(Music, ThePreviewAskedForLastPlaysEvenIfAnEarlierOneArrivesLater) {
  server.Route("/2.mp3", {.body = Mp3Of(3), .stallAfter = 100});
  BuildList();
  player->SetMute(true);
  items[1]->previewAudio();
  // The slow request must have reached the server before the other preview is asked for, or it
  // would not be the earlier one.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/2.mp3") == 1; }));
  items[0]->previewAudio();
  EXPECT_EQ(NextEvent(), "previewAudio");
  EXPECT_FALSE(player->mute());

  server.Release();
  // Once this download reports its end, the late data has arrived; a clip still under 2 seconds is
  // the 1-second track, not the 3-second one.
  items[1]->downloadAudioNow();
  EXPECT_EQ(NextEvent(), "download");
  EXPECT_LT(player->clip()->length(), 2);

  items[1]->previewAudio();
  EXPECT_EQ(NextEvent(), "previewAudio");
  EXPECT_GT(player->clip()->length(), 2);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(Music, UseWritesOnlyADownloadThatHasFinished) {
  ASSERT_TRUE(WriteFile(trackPath(), AsBytes("before")));
  server.Route("/1.mp3", {.body = track, .stallAfter = track.size() / 2});
  BuildList();
  contentAudio& item = *items[0];
  const Box& bar = *item.downloadPre->Get<Box>();
  item.downloadAudioNow();
  ASSERT_TRUE(RunUntil([&] { return bar.fillAmount > 0.4f && bar.fillAmount < 0.6f; }));
  // Only about half the track is here, so this use must do nothing: the next event is the
  // download's, and the file keeps its old text.
  item.useNow();
  server.Release();
  EXPECT_EQ(NextEvent(), "download");
  EXPECT_FALSE(item.downloadPre->activeSelf());
  EXPECT_EQ(ReadText(trackPath()), "before");

  for (int use = 0; use < 2; ++use) {
    item.useNow();
    EXPECT_EQ(NextEvent(), "t");
    EXPECT_EQ(ReadText(trackPath()), track);
  }
  EXPECT_THAT(notices, IsEmpty());

  RemoveFile(trackPath());
  // A folder that is not empty now holds the file's path, so the track cannot be written there.
  std::filesystem::create_directories(trackPath() + "/in the way");
  item.useNow();
  EXPECT_EQ(NextEvent(), "trackFailed");
}

TEST_F(Music, ATrackThatFailsIsToldOfAndCannotBeUsed) {
  BuildList();
  for (const ScriptedServer::Reply& reply : {ScriptedServer::Reply{.status = 404, .body = track},
                                             {.body = track, .cutAfter = 4000},
                                             {.body = "<html>"}}) {
    server.Route("/1.mp3", reply);
    for (const auto ask : {&contentAudio::previewAudio, &contentAudio::downloadAudioNow}) {
      (items[0]->*ask)();
      EXPECT_EQ(NextEvent(), "trackFailed");
      EXPECT_THAT(std::exchange(notices, {}), ElementsAre(testing::HasSubstr("\"First\"")));
      // Must raise no event, since the next NextEvent would take it in place of the expected
      // trackFailed.
      items[0]->useNow();
    }
    EXPECT_FALSE(items[0]->downloadPre->activeSelf());
  }
  items[2]->downloadAudioNow();
  EXPECT_EQ(NextEvent(), "trackFailed");
  EXPECT_FALSE(player->clip());
  EXPECT_FALSE(FileExists(trackPath()));
}

}  // namespace
}  // namespace velmix
