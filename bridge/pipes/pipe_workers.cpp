/*
 * Runs one thread for each pipe and ends them together. The threads use their pipes by reference,
 * so Stop joins them before it frees the pipes. The mutex guards the list of pipes and pairs with
 * the condition that bodies wait on.
 */
#include "bridge/pipes/pipe_workers.h"

#include "engine/base/log.h"

namespace velmix {

void PipeWorkers::Start(std::unique_ptr<NamedPipe> owned, Body body, bool failureStopsAll,
                        std::function<void()> ended) {
  NamedPipe& pipe = *owned;
  {
    std::lock_guard lock(mutex_);
    pipes_.push_back(std::move(owned));
    // An earlier RequestStop could not release this pipe, and its worker would otherwise wait in
    // Open.
    if (stopping_) pipe.Release();
  }
  threads_.emplace_back([this, &pipe, body = std::move(body), failureStopsAll, ended = std::move(ended)] {
    LogExceptions("A pipe's worker", [&] {
      Result<> outcome = pipe.Open();
      if (outcome) outcome = body(pipe);
      // After a stop, a failure is the expected result of the release and is not logged.
      if (outcome || stopping_) return;
      Log(outcome.error().message);
      if (failureStopsAll) RequestStop();
    });
    pipe.Close();
    if (ended) ended();
  });
}

void PipeWorkers::RequestStop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  for (const auto& pipe : pipes_) pipe->Release();
  changed_.notify_all();
}

void PipeWorkers::Stop() {
  RequestStop();
  // Joined without the mutex held, since a worker may still need it to leave its wait.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  std::lock_guard lock(mutex_);
  pipes_.clear();
}

void PipeWorkers::Reset() {
  Stop();
  stopping_ = false;
}

bool PipeWorkers::WaitUntil(const std::function<bool()>& ready) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || ready(); });
  return !stopping_;
}

bool PipeWorkers::SleepUntil(std::chrono::steady_clock::time_point time) {
  std::unique_lock lock(mutex_);
  // The wait gives false when the time comes without a stop, so this returns true then.
  return !changed_.wait_until(lock, time, [this] { return stopping(); });
}

void PipeWorkers::Notify() {
  // The lock keeps a wake from falling between a body's look at `ready` and its wait, where it
  // would be lost.
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

}  // namespace velmix
