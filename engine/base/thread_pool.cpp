/*
 * Runs queued tasks on a fixed set of threads that sleep on one condition variable. ParallelFor
 * builds on Submit: helpers and the caller claim slices from a shared counter until none are left.
 */
#include "engine/base/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/base/log.h"

namespace velmix {

ThreadPool::ThreadPool(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ThreadPool::Submit(std::function<void()> task, std::shared_ptr<const std::atomic<bool>> urgent) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(task), std::move(urgent)});
  }
  wake_.notify_one();
}

void ThreadPool::ParallelFor(int count, int grain, const std::function<void(int, int)>& body) {
  struct Job {
    std::atomic<int> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    int done = 0;
  };
  // Rounds up: a count of 10 with a grain of 4 gives 3 slices, the last from 8 to 10. A count of 0
  // gives none, and the call returns at once.
  const int slices = (count + grain - 1) / grain;
  // Shared, because a helper that starts late still reads the counter after the caller has
  // returned.
  const auto job = std::make_shared<Job>();
  // A thread that comes too late finds no slice left, and so never touches `body` after the return.
  const auto work = [job, slices, count, grain, &body] {
    int mine = 0;
    for (int slice = job->next++; slice < slices; slice = job->next++, ++mine) {
      body(slice * grain, std::min(count, (slice + 1) * grain));
    }
    // Each thread adds its total under the mutex, so the waiting caller cannot miss the final
    // notification.
    std::lock_guard lock(job->mutex);
    job->done += mine;
    if (job->done == slices) job->finished.notify_one();
  };
  for (int i = 0; i < std::min(size(), slices - 1); ++i) Submit(work);
  work();
  std::unique_lock lock(job->mutex);
  job->finished.wait(lock, [&] { return job->done == slices; });
}

void ThreadPool::Work() {
  while (true) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    // Tested before the queue is looked at, so waiting tasks are dropped on shutdown.
    if (stopping_) return;
    auto next = std::ranges::find_if(tasks_, [](const Task& task) { return task.urgent && *task.urgent; });
    if (next == tasks_.end()) next = tasks_.begin();
    const auto task = std::move(next->run);
    tasks_.erase(next);
    lock.unlock();
    LogExceptions("A background task", task);
  }
}

}  // namespace velmix
