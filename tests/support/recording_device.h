#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/clock.h"
#include "engine/media/sound_device.h"

namespace velmix {

/// A sound device that keeps what it is given: 48000 stereo sample frames a second, without the rests.
class RecordingDevice final : public SoundDevice {
 public:
  /// Before the engine is made: a device's latency never changes.
  void SetLatency(double seconds) { latency_ = seconds; }
  double latency() const override { return latency_; }
  /// The clock by which `startedAt` is told.
  void SetClock(const Clock& clock) { clock_ = &clock; }

  void Play(std::span<const float> block) override {
    std::lock_guard lock(mutex_);
    if (!startedAt_ && clock_) startedAt_ = clock_->Now();
    samples_.insert(samples_.end(), block.begin(), block.end());
    resting_ = false;
  }
  void Rest() override {
    std::lock_guard lock(mutex_);
    resting_ = true;
  }

  std::vector<float> samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }
  /// When the first block came, by the clock that was set.
  std::optional<double> startedAt() const {
    std::lock_guard lock(mutex_);
    return startedAt_;
  }
  bool resting() const {
    std::lock_guard lock(mutex_);
    return resting_;
  }

 private:
  double latency_ = 0;
  const Clock* clock_ = nullptr;
  std::optional<double> startedAt_;
  mutable std::mutex mutex_;
  std::vector<float> samples_;
  bool resting_ = true;
};

}  // namespace velmix
