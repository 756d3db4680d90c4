/*
 * Gathers tasks from other threads under one mutex and runs them in batches on the thread that
 * drains. The first wake sets woken_, and further wakes do nothing until Drain clears it.
 */
#include "engine/base/main_queue.h"

#include "engine/base/log.h"

namespace velmix {

void MainQueue::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    tasks_.push_back(std::move(task));
  }
  Wake();
}

void MainQueue::Wake() {
  std::lock_guard lock(mutex_);
  if (std::exchange(woken_, true)) return;
  wake_.notify_all();
  // Runs with the mutex held, so a waker must not call back into this queue.
  if (waker_) waker_();
}

void MainQueue::SetWaker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

void MainQueue::WaitForWake(double seconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return woken_; });
}

void MainQueue::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    woken_ = false;
  }
  // Runs unlocked, so a task may post another, which waits for the next Drain.
  for (auto& task : tasks) LogExceptions("A posted task", task);
}

void MainQueue::Close() {
  std::vector<std::function<void()>> dropped;  // destroyed outside the lock
  std::lock_guard lock(mutex_);
  closed_ = true;
  waker_ = nullptr;
  dropped.swap(tasks_);
}

}  // namespace velmix
