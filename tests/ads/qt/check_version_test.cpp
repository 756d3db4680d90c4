/*
 * Runs the checkVersion component against the desktop's services and a scripted server, and checks
 * the stored trend, the update prompt, the log and the opened pages. A test sets the server's
 * answers first, then starts the component and steps the engine until the fetch has ended or an
 * expected line is in the log. Start may be called several times in one test, since it removes the
 * component of the time before and puts the stored trend back. The clock is moved by hand, so
 * polling needs no real waiting.
 */
#include "ads/services/check_version.h"

#include "common/preference_keys.h"
#include "desktop/services/local_records.h"
#include "desktop/services/server_config.h"
#include "desktop/services/server_messaging.h"
#include "desktop/services/server_updates.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "platform/store_page.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kConfig[] = "/services/config.json";
constexpr char kUpdate[] = "/services/update.json";
// Stored before each start. It differs from the fallback of 70, so a fetch that stored nothing can
// be told from one that stored the fallback.
constexpr int kEarlierTrend = 5;

struct OpenedUrls final : UrlOpener {
  void Open(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

struct CrashSwitch final : CrashReports {
  void SetCollectionEnabled(bool enabled) override { on = enabled; }
  std::atomic<bool> on = false;
};

/// The component over the desktop's services and a real server.
class CheckVersion : public QtEngineTest {
 protected:
  /// As each return to the start scene does.
  void Start() {
    // The old component has to go first, or its signals would still reach the test beside those of
    // the new one.
    scene().DestroyChildren();
    engine().preferences().SetInt(preference::kHotTrend, kEarlierTrend);
    trendsAtEnd.clear();
    component = scene()
                    .AddChild("Services")
                    .Add<checkVersion>(AppServices{dependencies, analytics, crashReports, messaging, config,
                                                   updates, storePage});
    component->versionCode = "012";
    component->forceUpdate = scene().AddChild("Update");
    // The trend is read inside the signal, which proves that it was stored before the signal was
    // sent. Connecting before the first step makes sure that no end is missed.
    component->fetchEnded.Connect([this] { trendsAtEnd.push_back(trend()); });
    Step();
  }

  void StartAndFetch() {
    Start();
    ASSERT_TRUE(StepUntil([&] { return component->hasFetchEnded(); }));
  }

  /// The answer is known to have arrived when its version code is in the log.
  void StartAndCheckForUpdate(const std::string& answer, const std::string& code) {
    server.Route(kUpdate, {.body = answer});
    Start();
    // Compares whole lines, and the log keeps those of earlier starts. A test that calls this
    // several times therefore needs a different code each time, or the wait would be over at once.
    ASSERT_TRUE(StepUntil([&] { return std::ranges::count(log.lines(), code) > 0; }));
  }

  int trend() { return engine().preferences().GetInt(preference::kHotTrend); }
  bool prompted() const { return component->forceUpdate->activeSelf(); }

  // The members below hold references to those above them, so their order matters both for
  // construction and, in reverse, for destruction.
  ScriptedServer server;
  OpenedUrls opener;
  StorePage storePage{opener, "https://store.example/apps", "org.velmix.app"};
  RecordsFolder dependencies{temp / "records"};
  LocalAnalytics analytics{temp / "records", clock};
  CrashSwitch crashReports;
  ServiceDocuments documents{engine(), server.host()};
  ServerMessaging messaging{documents};
  ServerConfig config{documents};
  // The installed version is 12, the number that the update tests compare with.
  ServerUpdates updates{documents, 12, opener, storePage};

  Handle<checkVersion> component;
  std::vector<int> trendsAtEnd;
};

TEST_F(CheckVersion, StoresTheTrendBeforeItSaysThatTheFetchHasEnded) {
  struct Case {
    ScriptedServer::Reply reply;
    int trend;
    std::string line;
  };
  // A missing file or key gives the fallback of 70, while an unreadable value or a failed fetch
  // leaves the earlier 5. A number is cut to 32 bits: 4294967367 is 2^32 + 71 and is stored as 71.
  // 9223372036854775808 is 2^63, one more than a signed 64-bit number holds, so it is refused. The
  // nested brackets check that a very deep value is turned down without harm to the run.
  for (const Case& c : {
           Case{{.body = R"({"hot_trend":71})"},
                71,
                "Remote data loaded and ready (last fetch time 2026-03-14 12:00:00 UTC)."},
           Case{{.status = 404}, 70, "Fetch completed successfully!"},
           Case{{.body = R"({"hot_trend":"-3"})"}, -3, "RemoteConfig configured and ready!"},
           Case{{.body = R"({"other":[1]})"}, 70, "Fetching data..."},
           Case{{.body = R"({"hot_trend":4294967367})"}, 71, "can to use"},
           Case{{.body = R"({"hot_trend":"warm"})"}, kEarlierTrend, "not a whole number"},
           Case{{.body = R"({"hot_trend":9223372036854775808})"}, kEarlierTrend, "not a whole number"},
           Case{{.body = "{\"hot_trend\":" + std::string(10'000, '[') + std::string(10'000, ']') + "}"},
                kEarlierTrend,
                "not a whole number"},
           Case{{.body = "<html>"}, kEarlierTrend, "Fetch encountered an error."},
           Case{{.status = 500}, kEarlierTrend, "Fetch failed for unknown reason"},
           Case{{.status = 429}, kEarlierTrend, "Fetch throttled until 2026-03-14 12:01:00 UTC"},
       }) {
    SCOPED_TRACE(c.reply.body.substr(0, 40) + c.line);
    // The log goes on through all the cases, so only the difference tells what this one wrote.
    const int linesBefore = log.Count(c.line);
    server.Route(kConfig, c.reply);
    StartAndFetch();
    EXPECT_THAT(trendsAtEnd, ElementsAre(c.trend));
    EXPECT_EQ(log.Count(c.line), linesBefore + 1);
  }
}

TEST_F(CheckVersion, PublishesTheVersionAndSwitchesCollectionOn) {
  server.Route("/services/messages.json", {.body = R"({"messages":["New looks",7]})"});
  StartAndFetch();
  EXPECT_EQ(checkVersion::mVersionCode, "012");
  EXPECT_TRUE(crashReports.on);
  // Collection shows by its effect: the logged view ends up in the records file.
  analytics.LogScreenView("Home");
  EXPECT_TRUE(FileExists(temp / "records/.analytics.jsonl"));
  EXPECT_TRUE(StepUntil([&] { return log.Has("New looks"); }));
}

TEST_F(CheckVersion, WithoutItsDependenciesOnlyTheUpdateCheckRuns) {
  // A plain file under the folder's name keeps the records folder from being made, which is how
  // the dependencies are made to fail.
  temp.Write("records", "a file where the folder should be");
  StartAndCheckForUpdate(R"({"versionCode":13})", "13");
  ASSERT_TRUE(StepUntil([&] { return component->hasFetchEnded(); }));

  EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailablePermission"));
  EXPECT_THAT(trendsAtEnd, ElementsAre(kEarlierTrend));
  EXPECT_FALSE(crashReports.on);
  // The one request is the update check. Neither the configuration nor the messages are asked for.
  EXPECT_EQ(server.requests().size(), 1U);
  EXPECT_TRUE(prompted());
}

TEST_F(CheckVersion, AChangeDuringTheRunIsActivatedButNotStored) {
  server.Route(kConfig, {.body = R"({"hot_trend":71,"same":1,"gone":2})"});
  StartAndFetch();
  // One key changes, one disappears and one stays the same. The log line must name the first two
  // and leave out "same".
  server.Route(kConfig, {.body = R"({"hot_trend":72,"same":1})"});
  clock.Advance(ServiceDocuments::kPollSeconds + 1);
  ASSERT_TRUE(StepUntil(
      [&] { return log.Has("Auto-fetch has received a new config. Updated keys: gone, hot_trend"); }));
  EXPECT_EQ(*config.GetLong("hot_trend"), 72);
  // The new value is active in the configuration at once, but the preference is written only by
  // the fetch at the start, so it still says 71.
  EXPECT_EQ(trend(), 71);

  server.Route(kConfig, {.status = 500});
  clock.Advance(ServiceDocuments::kPollSeconds + 1);
  EXPECT_TRUE(StepUntil([&] { return log.Has("Error occurred while listening: HTTP 500"); }));
}

TEST_F(CheckVersion, OffersOnlyANewerVersionAndOpensOnlyAWebPage) {
  // The same version as the installed 12 isn't newer, so there is no prompt.
  StartAndCheckForUpdate(R"({"versionCode":12,"url":"https://example.org/same"})", "12");
  EXPECT_FALSE(prompted());

  StartAndCheckForUpdate(R"({"versionCode":13,"url":"https://example.org/new"})", "13");
  EXPECT_TRUE(prompted());
  component->updateNow();
  EXPECT_FALSE(prompted());

  // The version is newer, but its address is no web page. The button then opens the store page in
  // its place.
  StartAndCheckForUpdate(R"({"versionCode":14,"url":"file:///usr/bin/evil"})", "14");
  component->updateNow();
  EXPECT_THAT(opener.urls,
              ElementsAre("https://example.org/new", "https://store.example/apps?id=org.velmix.app"));
}

TEST_F(CheckVersion, CanBeLeftWhileTheServerStalls) {
  for (const char* path : {kConfig, kUpdate})
    server.Route(path, {.body = R"({"versionCode":13})", .stallAfter = 0});
  Start();
  // Waiting for the request makes sure that the component is destroyed below with a fetch really
  // under way.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount(kConfig) == 1; }));
  EXPECT_FALSE(prompted());
  // No answer has come, so there is no update to open.
  component->updateNow();
  EXPECT_THAT(opener.urls, IsEmpty());

  scene().DestroyChildren();
  server.Release();
  StartAndFetch();
  // The released answer has no hot_trend, which gives the fallback of 70. The single entry shows
  // that the destroyed component reported nothing.
  EXPECT_THAT(trendsAtEnd, ElementsAre(70));
}

TEST_F(CheckVersion, OpensTheStorePageIfThereIsOneAndQuits) {
  Start();
  component->ratingApp();
  // An address that already has a query gets "&id=", one without gets "?id=". The empty address
  // below opens nothing, so three calls leave two entries.
  StorePage(opener, "https://store.example/?hl=en", "app").Open();
  StorePage(opener, "", "app").Open();
  EXPECT_THAT(opener.urls, ElementsAre("https://store.example/apps?id=org.velmix.app",
                                       "https://store.example/?hl=en&id=app"));

  component->destroyApp();
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace velmix
