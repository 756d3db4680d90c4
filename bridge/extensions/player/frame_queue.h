#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/image/bitmap.h"

namespace velmix {

/// The frames of one stream between its reader and the main thread. Frame k is due k periods after the first.
class FrameQueue {
 public:
  FrameQueue(double period, std::size_t capacity) : period_(period), capacity_(capacity) {}

  /// Waits for room. A closed queue drops the frame.
  void Push(SharedBitmap frame);
  void WaitUntilEmpty();
  /// Ends these waits for good.
  void Close();

  bool empty() const;
  /// The oldest frame if it is due `elapsed` seconds after the first was, or else null. Later frames that are
  /// due too are late, and are dropped.
  SharedBitmap TakeDue(double elapsed);

 private:
  const double period_;
  const std::size_t capacity_;

  mutable std::mutex mutex_;
  std::condition_variable taken_;
  std::deque<SharedBitmap> frames_;
  std::int64_t oldestNumber_ = 0;
  bool closed_ = false;
};

}  // namespace velmix
