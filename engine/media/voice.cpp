/*
 * Pulls samples from a reader into the mixer's blocks, with one mutex guarding the reader, the
 * position and the origin. A voice runs in one of two ways: freely, where each block goes on from
 * where the last one stopped, or tied to an origin, from which every block works out its position
 * anew. Play and SetPosition drop the origin, PlayFrom sets it.
 */
#include "engine/media/voice.h"

#include <algorithm>
#include <utility>

#include "engine/media/sample_reader.h"

namespace velmix {

Voice::Voice() = default;
Voice::~Voice() = default;

void Voice::SetSound(std::unique_ptr<SampleReader> reader, AudioFormat format) {
  std::lock_guard lock(mutex_);
  reader_.swap(reader);  // the old one is ended outside the lock
  format_ = format;
  position_ = 0;
  playing_ = false;
}

void Voice::Play() {
  std::lock_guard lock(mutex_);
  origin_.reset();
  playing_ = reader_ != nullptr;
}

void Voice::PlayFrom(std::int64_t origin) {
  std::lock_guard lock(mutex_);
  origin_ = origin;
  playing_ = reader_ != nullptr;
}

void Voice::Pause() {
  std::lock_guard lock(mutex_);
  playing_ = false;
}

std::int64_t Voice::position() const {
  std::lock_guard lock(mutex_);
  return position_;
}

void Voice::SetPosition(std::int64_t position) {
  std::lock_guard lock(mutex_);
  origin_.reset();
  position_ = position;
  if (reader_) reader_->Read(position, {});
}

float Voice::Render(std::int64_t heardAt, std::span<float> block) {
  std::ranges::fill(block, 0.0f);
  std::lock_guard lock(mutex_);
  if (!playing_) return 0;
  if (origin_) {
    position_ = std::max<std::int64_t>(0, heardAt - *origin_);
    // With an origin of 1000 and a stereo block heard at 900, the position is 0 and the first 200
    // floats stay silent.
    const auto silence = static_cast<std::size_t>(std::max<std::int64_t>(0, *origin_ - heardAt));
    block = block.subspan(std::min(block.size(), silence * format_.channels));
  }
  while (!block.empty()) {
    const auto [samples, ended] = reader_->Read(position_, block);
    position_ += static_cast<std::int64_t>(samples) / format_.channels;
    block = block.subspan(samples);
    // A short read leaves the rest of the block silent.
    if (!ended) break;
    const std::int64_t length = std::exchange(position_, 0);
    // A looping sound of no length would otherwise keep this loop running forever.
    if (!loop || length == 0) {
      playing_ = false;
      break;
    }
    if (origin_) *origin_ += length;
  }
  return mute ? 0 : volume.load();
}

}  // namespace velmix
