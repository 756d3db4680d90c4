#pragma once

#include <span>

namespace velmix::music {

inline constexpr int kSampleRate = 44100;

enum class Instrument {
  kPiano,
  kElectricPiano,
  kGuitar,
  kVibraphone,
  kMarimba,
  kMusicBox,
  kFlute,
  kStrings,
  kSynthLead,
  kSynthPluck,
  kBass,
  kKick,
  kSnare,
  kRim,
  kHat,
  kShaker,
};

struct Note {
  /// The MIDI number: 60 is middle C. Drums ignore it.
  int pitch = 60;
  /// How long it is held. It rings on a little after that.
  double seconds = 0;
  /// From 0 to 1.
  double velocity = 1;
  /// Makes this note's noise and phases differ from another's.
  unsigned seed = 0;
};

/// Adds the note's sound to `out`, from its first sample on and as far as there is room.
void Play(Instrument instrument, const Note& note, std::span<float> out);

}  // namespace velmix::music
