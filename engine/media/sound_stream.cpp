/*
 * Buffers sound between the caller of `Read` and a decoding thread that appends chunks at
 * `heldEnd`. Each `Read` moves the buffer's start to its own position, which drops what is past
 * and tells the decoder where to go on. A jump outside the buffer empties it.
 */
#include "engine/media/sound_stream.h"

#include <algorithm>

#include "engine/base/log.h"

namespace velmix {
namespace {

constexpr std::size_t kChunkFrames = 4096;

}  // namespace

SoundStream::SoundStream(const MediaOpener& opener, MediaSource source, AudioFormat format, int track)
    : format_(format),
      thread_(opener, std::move(source), mutex_,
              {.begin =
                   [track](MediaDecoder& decoder, DecoderThread::Lock&) {
                     decoder.SelectAudioTrack(track);
                     return Result<>();
                   },
               .wanted = std::bind_front(&SoundStream::Wanted, this),
               .step = std::bind_front(&SoundStream::Decode, this),
               .failed =
                   [this](const Error& error) {
                     Log(error);
                     // What is already held still plays, since `Read` reports the end only with
                     // the last held sample.
                     end_ = 0;
                   }}) {}

SampleReader::Count SoundStream::Read(std::int64_t first, std::span<float> samples) {
  std::lock_guard lock(mutex_);
  if (first < heldFirst_ || first > heldEnd()) {
    held_.clear();
  } else {
    held_.erase(held_.begin(), held_.begin() + (first - heldFirst_) * format_.channels);
  }
  heldFirst_ = first;
  const std::size_t count = std::min(samples.size(), held_.size());
  std::copy_n(held_.begin(), count, samples.begin());
  if (Wanted()) thread_.Notify();
  return {count, count == held_.size() && end_ && heldEnd() >= *end_};
}

std::int64_t SoundStream::heldEnd() const { return heldFirst_ + std::ssize(held_) / format_.channels; }

bool SoundStream::Wanted() const {
  // At 48000 Hz this is false after six chunks: 24576 frames, the first multiple of 4096 not below
  // 24000.
  return heldEnd() - heldFirst_ < format_.sampleRate / 2 && (!end_ || heldEnd() < *end_);
}

Result<> SoundStream::Decode(MediaDecoder& decoder, DecoderThread::Lock& lock) {
  const std::int64_t first = heldEnd();
  lock.unlock();
  std::vector<float> chunk(kChunkFrames * format_.channels);
  const auto count = decoder.ReadSamples(first, format_, chunk);
  lock.lock();
  if (!count) return count.error();
  if (*count < chunk.size()) end_ = first + static_cast<std::int64_t>(*count) / format_.channels;
  chunk.resize(*count);
  // The reader may have moved meanwhile.
  const std::int64_t passed = (heldEnd() - first) * format_.channels;
  // If decoding began at frame 4096 and a stereo reader has jumped to 5096, `passed` is 2000 and
  // the last 6192 of 8192 samples are kept. After a jump back or beyond the chunk nothing is, and
  // the next step decodes from the new place.
  if (passed >= 0 && passed < std::ssize(chunk))
    held_.insert(held_.end(), chunk.begin() + passed, chunk.end());
  return {};
}

}  // namespace velmix
