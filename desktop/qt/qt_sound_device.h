#pragma once

#include <memory>

#include "engine/media/sound_device.h"

namespace velmix {

/// The system's default output. It is looked for when sound first plays, on a thread of its own, and let go
/// when the sound rests. Without one, nothing is heard and nothing is said. Needs a `QtRuntime`.
class QtSoundDevice final : public SoundDevice {
 public:
  QtSoundDevice();
  ~QtSoundDevice() override;

  double latency() const override;
  void Play(std::span<const float> samples) override;
  void Rest() override;

 private:
  class Output;

  /// Made by the first block.
  std::unique_ptr<Output> output_;
};

}  // namespace velmix
