#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace velmix {

/// The one way from other threads to the main thread. Workers hold it by shared pointer, so they may outlive
/// the engine: what they post after that is never run.
class MainQueue {
 public:
  /// Runs `task` at the start of the next frame, in the order of posting. Any thread.
  void Post(std::function<void()> task);

  /// Brings the next frame forward, for something that the main thread polls. Any thread.
  void Wake();

  /// For a host with an event loop of its own: `waker` is called on the waking thread, once between frames.
  void SetWaker(std::function<void()> waker);

  /// For a host without one: sleeps until woken, for `seconds` at most.
  void WaitForWake(double seconds);

  /// Runs what has been posted. Main thread.
  void Drain();

  /// Drops what has been posted, and whatever is posted later.
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::function<void()>> tasks_;
  std::function<void()> waker_;
  bool woken_ = false;
  bool closed_ = false;
};

}  // namespace velmix
