#pragma once

#include <span>

#include "engine/media/audio_format.h"

namespace velmix {

/// The host's loudspeaker. The mixer keeps time by the engine's clock and not by the device, so a device that
/// is missing or stalls changes nothing but what is heard.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  /// Never changes. Any thread.
  virtual AudioFormat format() const { return {}; }
  /// Seconds from `Play` to the ear. Never changes. Any thread.
  virtual double latency() const { return 0; }

  /// Takes the next block without waiting, and drops what it can't play. Audio thread.
  virtual void Play(std::span<const float> samples) = 0;
  /// No block follows for now, so the hardware may be let go. Audio thread.
  virtual void Rest() {}
};

}  // namespace velmix
