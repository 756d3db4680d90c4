/*
 * Small effects that run by themselves once their scene has started: a colour that changes with a
 * sound, a screen kept awake, and a swinging view. The first is an endless routine, the last moves
 * a little in each update.
 */
#include "samples/components/decorations.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/media/audio_source.h"
#include "platform/screen_sleep.h"
#include "samples/components/partners.h"
#include "samples/components/perspective.h"

namespace velmix::Vantrel::Sample {

Routine ChangeColorWithSound::Alternate() {
  constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};
  const Handle<QuadRenderer> renderer = object().GetInChildren<QuadRenderer>();
  const Handle<AudioSource> sound = object().GetInChildren<AudioSource>();
  renderer->color = kRed;
  for (bool green = true;; green = !green) {
    co_await Seconds(1);
    renderer->color = green ? kGreen : kRed;
    sound->Play();
  }
}

void KeepScreen::Start() { screenSleep_.SetTimeout(ScreenSleep::kNeverSleep); }

void SwingRotate::Update() {
  // Whole swings change nothing, and a frame after a long pause may hold many.
  float next =
      angle_ + angleTo_ * std::fmod(static_cast<float>(engine().deltaTime()) * ANGLE_SPEED, 4 * ANGLE_MAX);
  while (std::abs(next) > ANGLE_MAX) {
    // Mirrors what went past the limit: from 25, a step of 10 leads to 35, which becomes 25 on the
    // way back.
    next = 2 * angleTo_ * ANGLE_MAX - next;
    angleTo_ = -angleTo_;
  }
  // Adds only the change, so a yaw set elsewhere is kept.
  Beside<PerspectiveView>(*this)->yaw += next - std::exchange(angle_, next);
  engine().RequestFrame();
}

}  // namespace velmix::Vantrel::Sample
