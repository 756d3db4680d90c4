/*
 * Gives each test an engine on private folders and drives it frame by frame. Time moves only
 * through Advance, while StepUntil waits in real time for work outside the main thread.
 */
#include "tests/support/engine_test.h"

#include <algorithm>
#include <cmath>

#include "common/notice.h"
#include "engine/io/files.h"

namespace velmix {

std::chrono::system_clock::time_point ManualClock::WallTime() const {
  using namespace std::chrono;
  // After 90.5 manual seconds this is 12:01:30.5.
  return sys_days(2026y / March / 14) + 12h + duration_cast<system_clock::duration>(duration<double>(Now()));
}

EngineTest::EngineTest() {
  const auto folder = [this](std::string_view name) {
    EXPECT_TRUE(MakeFolder(temp / name));
    return temp / name;
  };
  host.clock = &clock;
  host.identifier = "org.velmix.test";
  host.folders = {.appData = folder("data"),
                  .temporaryCache = folder("cache"),
                  .appPrivate = folder("private"),
                  .storageRoot = folder("home"),
                  .packagedData = folder("packaged"),
                  .resources = folder("resources")};
}

Engine& EngineTest::engine() {
  // After DestroyEngine the next call makes a new engine from the same host, with notices
  // connected again.
  if (!engine_) {
    engine_ = std::make_unique<Engine>(host);
    engine_->kept().Add<Notice>().raised.Connect(
        [this](const std::string& line) { notices.push_back(line); });
  }
  return *engine_;
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine().Step();
}

void EngineTest::Advance(double seconds) {
  // Half a second gives 30 frames, 0.02 s gives two of 0.01 s, and 0 still gives one.
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds * 60)));
  for (int i = 0; i < frames; ++i) {
    clock.Advance(seconds / frames);
    Step();
  }
}

bool EngineTest::StepUntil(const std::function<bool()>& condition) {
  const SystemClock realTime;
  while (!condition()) {
    // The condition is tested before the limit, so one that already holds runs no frame.
    if (realTime.Now() > 60) return false;
    engine().mainQueue()->WaitForWake(std::min(engine().SecondsToNextFrame(), 0.002));
    Step();
  }
  return true;
}

}  // namespace velmix
