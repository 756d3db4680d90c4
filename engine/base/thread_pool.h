#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmix {

/// A fixed number of threads that run tasks in the order of submission. Safe to use from any thread.
/// Destroying the pool finishes the tasks that run and drops those that wait.
class ThreadPool {
 public:
  explicit ThreadPool(int threads);
  ~ThreadPool();

  int size() const { return static_cast<int>(threads_.size()); }

  void Submit(std::function<void()> task);

  /// Calls `body(begin, end)` for slices of at most `grain` that cover 0 to `count`, and returns when all are
  /// done. The caller works too, so this also makes progress on a busy or empty pool. `body` must not throw.
  void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& body);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velmix
