/*
 * Plays preset animations on one text and turns a slider position into poses for its characters.
 * Playing starts a slot's animation and lists it last, seeking moves the listed ones and rebuilds
 * the poses if one has moved, and stopping empties both the list and the poses.
 */
#include "editor/text/text_animation.h"

#include <algorithm>

#include "common/globals.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace velmix {

TextAnimation::TextAnimation(std::span<const AnimationPreset> presets) {
  for (const AnimationPreset& preset : presets) _AnimationSlots.push_back({preset});
}

void TextAnimation::PlayAnimation(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= std::ssize(_AnimationSlots)) return;
  AnimationSlot& slot = _AnimationSlots[slotIndex];
  if (!slot.animation) {
    slot.animation = std::make_unique<SE_Animation>();
    slot.animation->_Sequences = slot.preset.sequences;
  }
  slot.animation->Start();
  // A slot that is played again moves to the end of the list instead of standing in it twice.
  std::erase(mPlayingAnimations, slot.animation.get());
  mPlayingAnimations.push_back(slot.animation.get());
}

void TextAnimation::StopAllAnimations(bool ExecuteCallbacks) {
  // Emptied before the callbacks run, so one that plays an animation neither disturbs this loop
  // nor loses what it started.
  const auto playing = std::exchange(mPlayingAnimations, {});
  if (auto* text = object().Get<Text>()) text->poses.clear();
  if (!ExecuteCallbacks) return;
  std::for_each(playing.rbegin(), playing.rend(),
                [this](const auto* animation) { stopped.Emit(*animation); });
}

void TextAnimation::seekAnimation(float sliderVal) {
  auto* text = object().Get<Text>();
  if (!text || !isPlaying()) return;
  const float start = globals().Get(global::minLength);
  const float clipLength = globals().Get(global::maxLength) - start;
  const int characters = text->Shaped()->characterCount();

  bool moved = false;
  for (SE_Animation* animation : mPlayingAnimations) {
    // `|=` doesn't short-circuit, so each animation is seeked even after one has moved.
    moved |= animation->Seek(sliderVal - start, clipLength, characters);
  }
  if (!moved) return;

  text->poses.assign(characters, {});
  std::for_each(mPlayingAnimations.rbegin(), mPlayingAnimations.rend(),
                [text](const auto* animation) { animation->Apply(text->poses); });
  const float em = text->shownSize();
  // From ems to the text's units: 0.5 at a shown size of 40 becomes 20.
  for (CharacterPose& pose : text->poses) pose.offset = pose.offset * em;
}

void TextAnimation::Update() {
  if (_TimeSource == eTimeSource::Real) realTime_ = engine().time();
}

}  // namespace velmix
