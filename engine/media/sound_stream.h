#pragma once

#include <deque>
#include <optional>

#include "engine/media/decoder_thread.h"
#include "engine/media/sample_reader.h"

namespace velmix {

/// A track of a file, decoded on another thread half a second ahead of where it was last read. A failure is
/// logged, and ends the sound.
class SoundStream final : public SampleReader {
 public:
  SoundStream(const MediaOpener& opener, MediaSource source, AudioFormat format, int track = 0);

  Count Read(std::int64_t first, std::span<float> samples) override;

 private:
  /// The sample frame after the last one that is held.
  std::int64_t heldEnd() const;
  bool Wanted() const;
  Result<> Decode(MediaDecoder& decoder, DecoderThread::Lock& lock);

  const AudioFormat format_;

  std::mutex mutex_;
  std::deque<float> held_;
  std::int64_t heldFirst_ = 0;
  /// There is no sound from this sample frame on.
  std::optional<std::int64_t> end_;

  DecoderThread thread_;
};

}  // namespace velmix
