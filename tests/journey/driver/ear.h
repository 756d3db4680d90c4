#pragma once

#include <deque>
#include <mutex>

#include "engine/media/sound_device.h"

namespace velmix {

/// Takes the loudspeaker's place, and keeps the last tenth of a second.
class Ear final : public SoundDevice {
 public:
  /// Whether that was a tone of this pitch and nothing else. Any thread.
  bool Hears(double hertz) const;

  void Play(std::span<const float> samples) override;
  void Rest() override;

 private:
  mutable std::mutex mutex_;
  std::deque<float> leftChannel_;
};

}  // namespace velmix
