#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace velmix {

/// A clock that moves only when it is told to. Its wall time starts at noon UTC on 14 March 2026.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  std::chrono::system_clock::time_point WallTime() const override;
  void Advance(double seconds) { now_ = now_ + seconds; }

 private:
  std::atomic<double> now_ = 0;
};

/// An engine in folders of its own, with a manual clock and a captured log.
///
/// The engine is made at first use, so a fixture's constructor may add to `host`. It is destroyed in
/// `TearDown`, before the members of a derived fixture, which may therefore be the components' services.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  void TearDown() override { DestroyEngine(); }

  Engine& engine();
  void DestroyEngine() { engine_.reset(); }
  Object& scene() { return engine().scene(); }
  Variables& globals() { return engine().globals(); }
  const Folders& folders() const { return host.folders; }

  /// Runs frames without moving the clock.
  void Step(int frames = 1);
  /// Runs frames, sixty to each second of the manual clock.
  void Advance(double seconds);
  /// Runs frames until the condition holds, for what happens on other threads or in other processes. The
  /// manual clock stands still. False if it does not hold within a minute of real time.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);

  /// What `ShowNotice` has shown.
  std::vector<std::string> notices;
  TempFolder temp;
  LogCapture log;
  ManualClock clock;
  Host host;

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace velmix
