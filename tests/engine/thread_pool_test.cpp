/*
 * Holds the single worker of a pool in a first task, queues five more behind it, and checks the
 * order in which they run once it is released.
 */
#include "engine/base/thread_pool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace velmix {
namespace {

TEST(ThreadPool, RunsWhatHasBecomeUrgentFirstAndTheRestInTurn) {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, released = false;
  std::string order;
  // Declared after the mutex, the condition and the string that its tasks use, so it is destroyed
  // before them.
  ThreadPool pool(1);
  pool.Submit([&] {
    std::unique_lock lock(mutex);
    started = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started; });  // the worker is held, and picks nothing until released
  }
  const auto record = [&](char task) {
    return [&, task] {
      const std::lock_guard lock(mutex);
      order += task;
      changed.notify_all();
    };
  };
  const auto later = std::make_shared<std::atomic<bool>>(false);
  pool.Submit(record('a'));
  pool.Submit(record('b'), later);
  pool.Submit(record('c'), std::make_shared<std::atomic<bool>>(true));
  pool.Submit(record('d'), std::make_shared<std::atomic<bool>>(false));
  pool.Submit(record('e'));
  later->store(true);  // while it waits
  {
    std::unique_lock lock(mutex);
    released = true;
    changed.notify_all();
    changed.wait(lock, [&] { return order.size() == 5; });
  }
  // The flag is read when a task is picked: b became urgent after it was queued, yet precedes c,
  // which was submitted later. The others keep their turn.
  EXPECT_EQ(order, "bcade");
}

}  // namespace
}  // namespace velmix
