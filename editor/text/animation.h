#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/text_shaping.h"

namespace velmix {

/// One effect that runs through a text's characters, each a little after the one before. Times are seconds.
struct AnimationSequence {
  /// Moves a character. `progress` runs from 0 to 1, and on without bound in an endless sequence. Offsets are
  /// in ems, so an effect looks the same at any size.
  std::function<void(CharacterPose& pose, float progress)> effect;
  /// What one character takes.
  float duration = 1;
  /// From one character's start to the next one's. A long text is hurried, so that its last character starts
  /// no later than `longestSpread` after its first.
  float stagger = 0;
  float longestSpread = 0.6f;
  bool endless = false;
  bool enabled = true;

  /// When the last character comes to rest. Negative for an endless sequence.
  float EndTime(int characters) const;
  void Apply(float time, std::span<CharacterPose> poses) const;
};

enum class ePlayback { Single = 0, Loop = 1, PingPong = 2 };

/// Sequences that play together, and how far they have come. It never runs by itself: it is seeked.
class SE_Animation {
 public:
  std::vector<AnimationSequence> _Sequences;
  /// Counts only for an animation that is at least as long as the clip.
  ePlayback _Playback = ePlayback::Single;
  bool _Backwards = false;
  float _ExtraTimePerLoop = 0;

  /// Infinite with an endless sequence.
  float mTotalTime = 0;
  /// The time that the sequences show, and the last position that fell within the animation or before it.
  float mTime = 0;
  float mRealTime = 0;

  void Start() { mTime = mRealTime = 0; }

  /// Moves to `seconds` after the start of a clip that is `clipLength` long. An animation shorter than the
  /// clip plays in, holds, and plays out backwards at the clip's end; a longer one follows `_Playback`.
  ///
  /// False if nothing has moved: without characters, and for a shorter animation from a position before the
  /// clip until one within the animation.
  bool Seek(float seconds, float clipLength, int characters);

  /// Adds the state at `mTime` to the poses, one for each character.
  void Apply(std::span<CharacterPose> poses) const;

 private:
  void RefreshTiming(int characters);
  float TimeByPlayback(float seconds) const;

  int characters_ = -1;
};

}  // namespace velmix
