#pragma once

#include "engine/scene/component.h"

namespace velmix {
class ScreenSleep;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// Once a second, turns the `QuadRenderer` among its children from red to green or back, and plays the
/// `AudioSource` there.
class ChangeColorWithSound final : public Component {
  void Start() override { StartRoutine(Alternate()); }
  Routine Alternate();
};

/// The screen never sleeps from its start on.
class KeepScreen final : public Component {
 public:
  explicit KeepScreen(ScreenSleep& screenSleep) : screenSleep_(screenSleep) {}

 private:
  void Start() override;

  ScreenSleep& screenSleep_;
};

/// Swings the `PerspectiveView` on its object from side to side.
class SwingRotate final : public Component {
 public:
  /// Degrees a second, and degrees.
  static constexpr float ANGLE_SPEED = 15;
  static constexpr float ANGLE_MAX = 30;

 private:
  void Update() override;

  float angle_ = 0;
  float angleTo_ = 1;
};

}  // namespace velmix::Vantrel::Sample
