#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pipe.h"

namespace velmix {

/// The threads that serve the pipes of one owner, and stop together. Each opens its pipe, runs its body, and
/// closes the pipe, which removes the pipe's file.
///
///     workers_.StartWriter(std::move(pipe), [this](Pipe& pipe) -> Result<> {
///       while (workers_.WaitUntil([this] { return HasFrame(); })) {
///         if (auto written = pipe.Write(TakeFrame()); !written) return written;
///       }
///       return {};
///     });
///
/// A stop is bounded as long as bodies wait only on their pipe and through this class. Declare the member
/// after all that the bodies use, since its destructor stops them.
class PipeWorkers {
 public:
  using Body = std::function<Result<>(Pipe&)>;

  ~PipeWorkers() { Stop(); }

  /// A writer that fails stops all the workers, since FFmpeg has stopped reading. Owner's thread.
  void StartWriter(std::unique_ptr<NamedPipe> pipe, Body body) {
    Start(std::move(pipe), std::move(body), true);
  }
  /// A reader that fails ends alone. After a stop it can still read what has arrived. `ended` is the last
  /// thing that its thread does, also if the pipe never opened. Owner's thread.
  void StartReader(std::unique_ptr<NamedPipe> pipe, Body body, std::function<void()> ended = {}) {
    Start(std::move(pipe), std::move(body), false, std::move(ended));
  }

  /// Raises the stop flag and releases every wait. Any thread.
  void RequestStop();
  bool stopping() const { return stopping_; }
  /// The same, and waits for the threads. Owner's thread.
  void Stop();
  /// The same, and lowers the flag again for new workers.
  void Reset();

  /// For bodies: these are false once the stop flag is raised. `ready` is asked again after each `Notify`,
  /// under a lock of this class, so don't call `Notify` while holding a lock that `ready` takes.
  bool WaitUntil(const std::function<bool()>& ready);
  bool SleepUntil(std::chrono::steady_clock::time_point time);
  /// Any thread.
  void Notify();

 private:
  void Start(std::unique_ptr<NamedPipe> pipe, Body body, bool failureStopsAll,
             std::function<void()> ended = {});

  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> stopping_ = false;
  std::vector<std::unique_ptr<NamedPipe>> pipes_;
  std::vector<std::thread> threads_;
};

}  // namespace velmix
