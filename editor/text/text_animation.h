#pragma once

#include <memory>
#include <span>
#include <vector>

#include "editor/text/animation_presets.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace velmix {

enum class eTimeSource { Game = 0, Real = 1, sliderValue = 2 };

struct AnimationSlot {
  AnimationPreset preset;
  /// Made from the preset when the slot is first played.
  std::unique_ptr<SE_Animation> animation;
};

/// Animates the characters of the text on its object. Whatever the time source, an animation moves only when
/// it is seeked, so a frame of the export shows what the preview showed at that position.
///
///     animation.PlayAnimation(2);
///     animation.seekAnimation(player.time());  // for every frame
class TextAnimation final : public Component {
 public:
  /// One slot for each preset.
  explicit TextAnimation(std::span<const AnimationPreset> presets);

  std::vector<AnimationSlot> _AnimationSlots;
  /// They belong to the slots.
  std::vector<SE_Animation*> mPlayingAnimations;
  eTimeSource _TimeSource = eTimeSource::sliderValue;

  /// The callback of an animation that is stopped.
  Signal<const SE_Animation&> stopped;

  /// An index that is no slot's plays nothing.
  void PlayAnimation(int slotIndex);
  /// Puts the characters back in their places.
  void StopAllAnimations(bool ExecuteCallbacks);
  /// `sliderVal` is a position in seconds of the source, as are the globals `minLength` and `maxLength`.
  void seekAnimation(float sliderVal);

  bool isPlaying() const { return !mPlayingAnimations.empty(); }
  /// When it was last updated with the time source `Real`, on the engine's clock.
  double realTime() const { return realTime_; }

 private:
  void Update() override;

  double realTime_ = 0;
};

}  // namespace velmix
