#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/media/audio_format.h"

namespace velmix {

class AudioFilter;
class Clock;
class SoundDevice;
class Voice;

/// The audio thread. It mixes a block whenever the engine's clock has reached it, and sleeps for good while
/// no voice plays and no filter listens. Scenes use it through `AudioSource`, `AudioListener` and
/// `AudioFilter`.
class AudioMixer {
 public:
  static constexpr int kBlockFrames = 1024;

  /// `device` may be null.
  AudioMixer(const Clock& clock, SoundDevice* device);
  ~AudioMixer();

  AudioFormat format() const { return format_; }

  /// Main thread. The removals wait for the block that is being mixed.
  void Add(std::shared_ptr<Voice> voice);
  void Remove(const Voice& voice);
  /// Without a voice, the filter gets the whole mix.
  void Add(AudioFilter& filter, std::shared_ptr<Voice> voice);
  void Remove(const AudioFilter& filter);
  /// A voice has begun to play. Main thread.
  void Wake();

  /// See `AudioListener::GetOutputData`.
  void ReadLatest(std::span<float> samples, int channel) const;

  /// Whether every block that the clock has reached has been mixed. For tests that move the clock by hand.
  bool caughtUp() const;

 private:
  struct Tap {
    AudioFilter* filter;
    std::shared_ptr<Voice> voice;
    bool served = false;
  };

  void Run();
  bool HasWork() const;
  std::int64_t ClockFrame() const;
  void MixBlock();
  void RunFilters(const Voice* voice, std::span<float> block);
  void Remember(std::span<const float> block);

  const Clock& clock_;
  SoundDevice* device_;
  const AudioFormat format_;

  /// Held while a block is mixed.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<Voice>> voices_;
  std::vector<Tap> taps_;
  /// Where the next block lies on the engine's clock, in sample frames.
  std::int64_t nextFrame_ = 0;
  bool resting_ = true;
  bool stopping_ = false;
  std::vector<float> mix_, voiceBlock_;

  /// A lock of its own, so that a filter may read it.
  mutable std::mutex latestMutex_;
  std::vector<float> latest_;
  std::size_t latestEnd_ = 0;

  std::thread thread_;
};

}  // namespace velmix
