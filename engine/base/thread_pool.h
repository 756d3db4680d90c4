#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmix {

/// A fixed number of threads that run tasks in the order of submission, but for those that have become urgent
/// meanwhile, which go first. Safe to use from any thread. Destroying the pool finishes the tasks that run
/// and drops those that wait.
class ThreadPool {
 public:
  explicit ThreadPool(int threads);
  ~ThreadPool();

  int size() const { return static_cast<int>(threads_.size()); }

  /// `urgent`, where it is given, may be set at any time from any thread, and is read as a worker frees up.
  void Submit(std::function<void()> task, std::shared_ptr<const std::atomic<bool>> urgent = nullptr);

  /// Calls `body(begin, end)` for slices of at most `grain` that cover 0 to `count`, and returns when all are
  /// done. The caller works too, so this also makes progress on a busy or empty pool. `body` must not throw.
  void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& body);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Task {
    std::function<void()> run;
    std::shared_ptr<const std::atomic<bool>> urgent;
  };

  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velmix
