#include "bridge/extensions/player/sample_queue.h"

#include <algorithm>
#include <utility>

namespace velmix {
namespace {

constexpr double kCapacitySeconds = 2;
/// A skip can be heard and so small a lag can't. As much again must be left after a skip, or a source that is
/// late for good would stutter.
constexpr double kToleratedLagSeconds = 0.03;

}  // namespace

SampleQueue::SampleQueue(AudioFormat format, float reserveSeconds)
    : format_(format),
      reserve_(Samples(std::max(reserveSeconds, 0.0f))),
      capacity_(reserve_ + Samples(kCapacitySeconds)) {}

void SampleQueue::Push(std::span<const float> samples) {
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [this] { return closed_ || samples_.size() < capacity_; });
  if (!closed_) samples_.insert(samples_.end(), samples.begin(), samples.end());
}

void SampleQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  taken_.notify_all();
}

void SampleQueue::Play(double latency) {
  std::lock_guard lock(mutex_);
  if (std::exchange(playing_, true)) return;
  lag_ += Samples(std::max(latency, 0.0));
}

void SampleQueue::Fill(std::span<float> block) {
  std::lock_guard lock(mutex_);
  if (!playing_) return;

  const std::size_t tolerated = Samples(kToleratedLagSeconds);
  const std::size_t spare = Available() - std::min(Available(), tolerated);
  // Before the first sample, nothing is skipped that could be heard.
  if (lag_ > (heard_ ? tolerated : 0) && (spare >= lag_ || samples_.size() >= capacity_)) {
    const std::size_t skipped = std::min(lag_, spare);
    Drop(skipped);
    lag_ -= skipped;
  }

  const std::size_t count = std::min(block.size(), Available());
  std::copy_n(samples_.begin(), count, block.begin());
  Drop(count);
  lag_ += block.size() - count;
  heard_ = heard_ || count > 0;
}

bool SampleQueue::empty() const {
  std::lock_guard lock(mutex_);
  return samples_.size() < static_cast<std::size_t>(format_.channels);
}

bool SampleQueue::full() const {
  std::lock_guard lock(mutex_);
  return samples_.size() >= capacity_;
}

bool SampleQueue::Holds(double seconds) const {
  std::lock_guard lock(mutex_);
  return closed_ || Available() >= Samples(seconds);
}

std::size_t SampleQueue::Samples(double seconds) const {
  return static_cast<std::size_t>(seconds * format_.sampleRate) * format_.channels;
}

std::size_t SampleQueue::Available() const {
  const std::size_t count = samples_.size() - (closed_ ? 0 : std::min(reserve_, samples_.size()));
  return count - count % format_.channels;  // half a sample frame would swap the channels from then on
}

void SampleQueue::Drop(std::size_t count) {
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count));
  taken_.notify_all();
}

}  // namespace velmix
