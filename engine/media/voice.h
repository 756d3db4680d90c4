#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "engine/media/audio_format.h"

namespace velmix {

class SampleReader;

/// An `AudioSource` as the mixer sees it: a position in a sound. Positions are sample frames of the mixer's
/// format. Safe to use from any thread.
class Voice {
 public:
  Voice();
  ~Voice();

  std::atomic<bool> loop = false;
  std::atomic<bool> mute = false;
  std::atomic<float> volume = 1;

  /// Stops and rewinds. `reader` may be null.
  void SetSound(std::unique_ptr<SampleReader> reader, AudioFormat format);

  /// Goes on from its position, and waits for the decoder where it has to.
  void Play();
  /// Ties the sound's start to that frame of the engine's clock. What is decoded too late is skipped.
  void PlayFrom(std::int64_t origin);
  void Pause();
  bool playing() const { return playing_; }

  std::int64_t position() const;
  void SetPosition(std::int64_t position);

  /// Fills the block that will be heard at that frame of the engine's clock, and returns its gain.
  float Render(std::int64_t heardAt, std::span<float> block);

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<SampleReader> reader_;
  AudioFormat format_;
  std::int64_t position_ = 0;
  std::optional<std::int64_t> origin_;
  std::atomic<bool> playing_ = false;
};

}  // namespace velmix
