#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "engine/base/main_queue.h"
#include "engine/scene/routine.h"

namespace velmix {

template <typename T>
class Future;

/// The producer's end of a value that arrives later. Copies share one state. Safe to use from any thread.
template <typename T>
class Promise {
 public:
  /// Call it once.
  Future<T> future() const { return Future<T>(state_); }

  /// The first answer counts.
  void Resolve(T value) const {
    Settle([&] { state_->value.emplace(std::move(value)); });
  }
  /// Makes the awaiting routine throw.
  void Reject(std::exception_ptr exception) const {
    Settle([&] { state_->exception = exception; });
  }

  /// From 0 to 1.
  void SetProgress(float progress) const { state_->progress = progress; }

  /// Nobody waits any more, so the work may be given up.
  bool abandoned() const { return state_->abandoning.stop_requested(); }
  /// Asks for a stop once nobody waits any more, for work that can give up midway.
  std::stop_token abandonment() const { return state_->abandoning.get_token(); }

 private:
  friend class Future<T>;

  struct State {
    std::mutex mutex;
    std::optional<T> value;
    std::exception_ptr exception;
    std::shared_ptr<MainQueue> waiter;
    std::atomic<bool> settled = false;
    std::stop_source abandoning;
    std::atomic<float> progress = 0;
  };

  template <typename Store>
  void Settle(Store store) const {
    std::lock_guard lock(state_->mutex);
    if (state_->settled) return;
    store();
    state_->settled = true;
    if (state_->waiter) state_->waiter->Wake();
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The consumer's end: `T value = co_await future;`, once, in a routine. Dropping it abandons the work.
template <typename T>
class [[nodiscard]] Future {
 public:
  Future(Future&&) noexcept = default;
  Future& operator=(Future&& other) noexcept {
    state_.swap(other.state_);
    return *this;
  }
  ~Future() {
    if (state_) state_->abandoning.request_stop();
  }

  bool done() const { return state_->settled; }
  float progress() const { return done() ? 1 : state_->progress.load(); }

  /// Moves the value out, for a caller that polls `done`.
  T Take() {
    std::lock_guard lock(state_->mutex);
    if (state_->exception) std::rethrow_exception(state_->exception);
    return std::move(state_->value.value());
  }

  bool await_ready() const { return done(); }
  template <typename RoutinePromise>
  bool await_suspend(std::coroutine_handle<RoutinePromise> routine) {
    RoutineContext& context = *routine.promise().context;
    std::lock_guard lock(state_->mutex);
    if (done()) return false;
    state_->waiter = context.mainQueue;
    context.innermost = routine;
    context.wait = {.condition = [state = state_.get()] { return state->settled.load(); }};
    return true;
  }
  T await_resume() { return Take(); }

 private:
  friend class Promise<T>;
  using State = typename Promise<T>::State;

  explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace velmix
