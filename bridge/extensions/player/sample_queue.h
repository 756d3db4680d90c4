#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>

#include "engine/media/audio_format.h"

namespace velmix {

/// The samples of one stream between its reader and the audio thread. It holds two seconds beyond its
/// reserve.
///
/// From `Play` on the sound keeps pace with the picture, which does not wait for it: what was not there in
/// time is skipped once the reader has caught up.
class SampleQueue {
 public:
  /// So many seconds stay queued until the stream has ended. A negative reserve is none.
  SampleQueue(AudioFormat format, float reserveSeconds);

  /// Waits for room. A closed queue drops the samples.
  void Push(std::span<const float> samples);
  /// No more samples are to come.
  void Close();

  /// Until this is called, `Fill` gives nothing. What it fills is heard `latency` seconds later, so the sound
  /// starts that far in, as the mixer renders its clips. Later calls change nothing.
  void Play(double latency);
  /// Overwrites the start of `block` with the oldest samples, and leaves the rest as it is. Never waits.
  void Fill(std::span<float> block);

  bool empty() const;
  bool full() const;
  /// So much can be played without a gap, or else all that is still to come.
  bool Holds(double seconds) const;

 private:
  /// Of whole sample frames.
  std::size_t Samples(double seconds) const;
  std::size_t Available() const;
  void Drop(std::size_t count);

  const AudioFormat format_;
  const std::size_t reserve_;
  const std::size_t capacity_;

  mutable std::mutex mutex_;
  std::condition_variable taken_;
  std::deque<float> samples_;
  /// How many samples the sound is behind.
  std::size_t lag_ = 0;
  bool playing_ = false;
  bool heard_ = false;
  bool closed_ = false;
};

}  // namespace velmix
