/*
 * Passes frames from a reader thread to the main thread, with a capacity that holds the reader
 * back and a due time that drops late frames.
 */
#include "bridge/extensions/player/frame_queue.h"

namespace velmix {

void FrameQueue::Push(SharedBitmap frame) {
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [this] { return closed_ || frames_.size() < capacity_; });
  if (!closed_) frames_.push_back(std::move(frame));
}

void FrameQueue::WaitUntilEmpty() {
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [this] { return closed_ || frames_.empty(); });
}

void FrameQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  taken_.notify_all();
}

bool FrameQueue::empty() const {
  std::lock_guard lock(mutex_);
  return frames_.empty();
}

SharedBitmap FrameQueue::TakeDue(double elapsed) {
  std::lock_guard lock(mutex_);
  SharedBitmap oldest;
  // With a period of 0.04 and 0.1 elapsed, frames 0, 1 and 2 are due: 0 is returned, 1 and 2 are
  // dropped, and 3 comes next.
  for (; !frames_.empty() && static_cast<double>(oldestNumber_) * period_ <= elapsed; ++oldestNumber_) {
    if (!oldest) oldest = std::move(frames_.front());
    frames_.pop_front();
  }
  if (oldest) taken_.notify_all();
  return oldest;
}

}  // namespace velmix
