/*
 * Checks the analytics and crash records that are kept as files in a folder. The analytics tests
 * log through a clock that stands still and read the files back; the crash test dies in a child
 * process and reads what it left behind.
 */
#include "desktop/services/local_records.h"

#include <sys/resource.h>

#include <csignal>

#include "common/working_files.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

TEST(LocalAnalytics, WritesEventsWithTheirParametersInOrderOnceSwitchedOn) {
  const TempFolder folder;
  const ManualClock clock;
  LocalAnalytics records(folder.path(), clock);
  Analytics& analytics = records;

  analytics.LogEvent("too early");
  analytics.SetCollectionEnabled(true);
  // The byte FF is not valid UTF-8 and must come out as the replacement character, or the line
  // would not be valid JSON.
  analytics.LogEvent("paid", {{"value", 0.5}, {"currency", "a\"\n\xFF"}});
  analytics.LogScreenView("Home");

  EXPECT_EQ(ReadText(folder / kAnalyticsFile),
            R"({"time":1773489600,"event":"paid","parameters":{"value":0.5,"currency":"a\"\n�"}})"
            "\n"
            R"({"time":1773489600,"event":"screen_view","parameters":{"screen_name":"Home"}})"
            "\n");
}

TEST(LocalAnalytics, StaysBoundedAndOutOfTheCachesWay) {
  const TempFolder folder;
  const ManualClock clock;
  LocalAnalytics analytics(folder.path(), clock);
  analytics.SetCollectionEnabled(true);
  for (int i = 0; i <= 1000; ++i) analytics.LogEvent(std::to_string(i), {{"filler", std::string(1000, 'x')}});

  EXPECT_THAT(NamesIn(folder.path()), ElementsAre(".analytics.jsonl", ".analytics.jsonl.old"));
  for (const std::string& name : NamesIn(folder.path())) {
    // A file may pass its limit by the one record that fills it: 1000 bytes of filler and under
    // 100 for the rest.
    EXPECT_LT(std::ssize(ReadText(folder / name)), BoundedFile::kFullBytes + 1100);
    EXPECT_FALSE(IsFreeCacheName(name));
  }
  EXPECT_THAT(ReadText(folder / kAnalyticsFile), testing::HasSubstr(R"("event":"1000")"));
}

TEST(LocalCrashReportsDeathTest, WritesTheStackAndStillDiesOfTheSignal) {
  const TempFolder folder;
  const auto crash = [&](bool collecting) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGABRT, SIG_DFL);
    LocalCrashReports reports(folder.path());
    // Collection is switched on first in both cases, so the run with `false` shows that switching
    // it off stops the reports again.
    reports.SetCollectionEnabled(true);
    reports.SetCollectionEnabled(collecting);
    std::raise(SIGABRT);
  };

  EXPECT_EXIT(crash(false), testing::KilledBySignal(SIGABRT), "");
  EXPECT_THAT(NamesIn(folder.path()), testing::IsEmpty());
  EXPECT_EXIT(crash(true), testing::KilledBySignal(SIGABRT), "");
  EXPECT_THAT(ReadText(folder / kCrashReportsFile),
              testing::ContainsRegex("^Signal 6 at [0-9]+\n.*desktop_tests"));
}

}  // namespace
}  // namespace velmix
