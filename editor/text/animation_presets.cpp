/*
 * Defines the effects for titles and the table that pairs them with their timing. An effect
 * changes the pose it is given, and at progress 1 the finite ones leave it as it was, so the text
 * ends in its normal layout. A new finite effect has to keep to that.
 */
#include "editor/text/animation_presets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmix {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// How much of its way a character has yet to go, when it sets off fast and lands softly.
float Remaining(float progress) { return (1 - progress) * (1 - progress) * (1 - progress); }

/// Solid early on, so that the motion is seen.
void Appear(CharacterPose& pose, float progress) { pose.opacity *= std::min(1.f, progress * 2.5f); }

// Starts and ends gently: progress 0.25 gives about 0.16, and 0.5 gives 0.5.
void Fade(CharacterPose& pose, float progress) { pose.opacity *= progress * progress * (3 - 2 * progress); }

void Type(CharacterPose& pose, float progress) {
  if (progress < 1) pose.opacity = 0;
}

void Rise(CharacterPose& pose, float progress) {
  pose.offset.y += Remaining(progress);
  pose.opacity *= 1 - Remaining(progress);
}

void Slide(CharacterPose& pose, float progress) {
  pose.offset.x += 4 * Remaining(progress);
  Appear(pose, progress);
}

void Pop(CharacterPose& pose, float progress) {
  constexpr float kOvershoot = 3;
  const float left = 1 - progress;
  // The scale starts at 1 + 3 - 4 = 0, peaks at 1 + 0.75 - 0.5 = 1.25 halfway, and settles at 1.
  pose.scale *= 1 + kOvershoot * left * left - (kOvershoot + 1) * Remaining(progress);
  Appear(pose, progress);
}

void Bounce(CharacterPose& pose, float progress) {
  // The cosine is zero at progress 0.2, 0.6 and 1, where the character touches its line. The
  // square shrinks the height from 2 ems at the start to 0.72 at progress 0.4.
  pose.offset.y -= 2 * (1 - progress) * (1 - progress) * std::abs(std::cos(2.5f * kPi * progress));
  // Doubled, so that the character is solid by its first touch at 0.2.
  Appear(pose, 2 * progress);
}

void Spin(CharacterPose& pose, float progress) {
  pose.rotation -= 270 * Remaining(progress);
  pose.scale *= 1 + 1.5f * Remaining(progress);
  Appear(pose, progress);
}

// The sine repeats with each whole step of progress, so unbounded or negative progress needs no
// wrapping.
void Wave(CharacterPose& pose, float progress) { pose.offset.y -= 0.14f * std::sin(2 * kPi * progress); }

}  // namespace

const std::vector<AnimationPreset>& TitleAnimations() {
  // Built on the first call and then shared, so the reference stays valid. Typewriter's stagger
  // equals its duration, so each character shows as the next one starts, until its spread of 1.1 s
  // hurries texts of 15 characters or more.
  static const std::vector<AnimationPreset> presets{
      {"Fade", {{.effect = Fade, .duration = 0.8f}}},
      {"Typewriter", {{.effect = Type, .duration = 0.08f, .stagger = 0.08f, .longestSpread = 1.1f}}},
      {"Rise", {{.effect = Rise, .duration = 0.6f, .stagger = 0.04f, .longestSpread = 0.4f}}},
      {"Slide", {{.effect = Slide, .duration = 0.7f, .stagger = 0.03f, .longestSpread = 0.3f}}},
      {"Pop", {{.effect = Pop, .duration = 0.4f, .stagger = 0.06f}}},
      {"Bounce", {{.effect = Bounce, .duration = 0.7f, .stagger = 0.05f, .longestSpread = 0.4f}}},
      {"Spin", {{.effect = Spin, .duration = 0.6f, .stagger = 0.05f, .longestSpread = 0.4f}}},
      {"Wave", {{.effect = Wave, .duration = 1.4f, .stagger = 0.12f, .endless = true}}},
  };
  return presets;
}

}  // namespace velmix
