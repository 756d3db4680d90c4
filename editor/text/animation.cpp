/*
 * Turns a position in a clip into the time that a text animation shows, and poses the characters
 * for it. `Seek` leaves that time in `mTime`, where `Apply` reads it, so seeking comes first.
 */
#include "editor/text/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmix {
namespace {

float DelayOf(const AnimationSequence& sequence, int character, int characters) {
  // Past this line there are at least two characters, so the division below can't be by zero.
  if (character <= 0) return 0;
  // With a stagger of 0.1 and a spread of 0.6, 13 characters are hurried to steps of 0.05.
  const float hurried = sequence.longestSpread / static_cast<float>(characters - 1);
  const float step = sequence.endless ? sequence.stagger : std::min(sequence.stagger, hurried);
  return step * static_cast<float>(character);
}

}  // namespace

float AnimationSequence::EndTime(int characters) const {
  return endless ? -1 : DelayOf(*this, characters - 1, characters) + duration;
}

void AnimationSequence::Apply(float time, std::span<CharacterPose> poses) const {
  const int characters = static_cast<int>(poses.size());
  // Rounding must not leave the last character a hair short of its rest.
  const bool over = !endless && time >= EndTime(characters);
  for (int i = 0; i < characters; ++i) {
    const float progress = over ? 1 : (time - DelayOf(*this, i, characters)) / duration;
    // An endless effect also gets negative progress, for characters whose turn hasn't come.
    effect(poses[i], endless ? progress : std::clamp(progress, 0.f, 1.f));
  }
}

bool SE_Animation::Seek(float seconds, float clipLength, int characters) {
  RefreshTiming(characters);
  if (characters == 0) return false;

  float time = seconds;
  if (mTotalTime < clipLength) {
    if (seconds < mTotalTime) mRealTime = seconds;
    if (mRealTime < 0) return false;
    // For an animation of 1 s in a clip of 5 s, position 3 gives min(2, 1) = 1, the hold, and 4.7
    // gives 0.3 on the way out.
    if (seconds > mTotalTime) time = std::min(clipLength - seconds, mTotalTime);
  } else {
    mRealTime = seconds;
    time = TimeByPlayback(seconds);
  }
  mTime = _Backwards && std::isfinite(mTotalTime) ? mTotalTime - time : time;
  return true;
}

void SE_Animation::Apply(std::span<CharacterPose> poses) const {
  for (const AnimationSequence& sequence : _Sequences) {
    if (sequence.enabled) sequence.Apply(mTime, poses);
  }
}

void SE_Animation::RefreshTiming(int characters) {
  // Lengths are kept per character count. A change to the sequences alone leaves `mTotalTime` as
  // it was.
  if (characters == characters_) return;
  characters_ = characters;
  float latest = 0;
  for (const AnimationSequence& sequence : _Sequences) {
    const float end = sequence.EndTime(characters);
    // Once infinite, `latest` stays so, because `max` keeps it over any finite end.
    latest = end < 0 ? std::numeric_limits<float>::infinity() : std::max(latest, end);
  }
  mTotalTime = latest + _ExtraTimePerLoop;
}

float SE_Animation::TimeByPlayback(float seconds) const {
  if (_Playback == ePlayback::Single || mTotalTime <= 0) return seconds;
  const float period = _Playback == ePlayback::Loop ? mTotalTime : 2 * mTotalTime;
  const float time = std::fmod(std::max(seconds, 0.f), period);
  // In a ping-pong of 2 s the period is 4, so position 3 is shown as 4 - 3 = 1. A loop's time
  // stays below its total and passes unchanged.
  return time > mTotalTime ? period - time : time;
}

}  // namespace velmix
