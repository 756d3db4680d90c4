#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Routines: work that spans frames and reads top to bottom, on the main thread.
//
//     Routine Toast::Show(std::string text) {  // by value: the caller is gone after the first wait
//       label_->text = text;
//       co_await Seconds(2);
//       co_await FadeOut();                    // another routine, run to its end
//     }
//     StartRoutine(Show("Saved"));
//
// GCC 12 destroys some temporaries of a co_await expression twice. Inside one, let a lambda capture only by
// reference, and give a braced aggregate that owns memory a name first.

namespace velmix {

class MainQueue;

/// What a suspended routine waits for. The scheduler resumes it once all of these hold.
struct Wait {
  enum class Kind { kNextFrame, kEndOfFrame, kAnyFrame };

  Kind kind = Kind::kAnyFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

/// A started routine as the tasks and awaitables inside it see it.
struct RoutineContext {
  std::coroutine_handle<> innermost;
  Wait wait;
  std::shared_ptr<MainQueue> mainQueue;
  /// What the wait's condition has thrown, on its way into the routine.
  std::exception_ptr thrown;
};

namespace internal {

template <typename T>
struct TaskValue {
  void return_value(T result) { value.emplace(std::move(result)); }
  T Take() { return std::move(*value); }

  std::optional<T> value;
};

template <>
struct TaskValue<void> {
  void return_void() {}
  void Take() {}
};

}  // namespace internal

/// A coroutine that gives a `T` to the routine that awaits it. It does nothing until it is awaited, or
/// started on a component. An exception travels on to the awaiting routine.
template <typename T>
class [[nodiscard]] Task {
 public:
  struct promise_type : internal::TaskValue<T> {
    struct ResumeCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        return self.promise().caller;
      }
    };

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }

    RoutineContext* context = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr exception;
  };

  Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (coroutine_) coroutine_.destroy();
  }

  bool await_ready() const { return false; }
  template <typename Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
    coroutine_.promise().context = caller.promise().context;
    coroutine_.promise().caller = caller;
    return coroutine_;
  }
  T await_resume() {
    if (coroutine_.promise().exception) std::rethrow_exception(coroutine_.promise().exception);
    return coroutine_.promise().Take();
  }

 private:
  friend class Scheduler;

  explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

  std::coroutine_handle<promise_type> coroutine_;
};

using Routine = Task<void>;

/// What the waits below return.
class [[nodiscard]] WaitAwaiter {
 public:
  explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}

  bool await_ready() const { return wait_.condition && wait_.condition(); }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    context_ = routine.promise().context;
    context_->innermost = routine;
    context_->wait = std::move(wait_);
  }
  void await_resume() const {
    if (context_ && context_->thrown) std::rethrow_exception(std::exchange(context_->thrown, nullptr));
  }

 private:
  Wait wait_;
  RoutineContext* context_ = nullptr;
};

/// Goes on after the next frame's updates. That frame follows within a few milliseconds, so a routine that
/// waits for long should use `Until`, which lets the engine idle.
inline WaitAwaiter NextFrame() { return WaitAwaiter({.kind = Wait::Kind::kNextFrame}); }

/// Goes on the next time that the cameras have rendered: in this frame, unless they already have.
inline WaitAwaiter EndOfFrame() { return WaitAwaiter({.kind = Wait::Kind::kEndOfFrame}); }

/// Goes on in the first frame after so many seconds of the engine's clock.
inline WaitAwaiter Seconds(double seconds) { return WaitAwaiter({.seconds = seconds}); }

/// Goes on at once if the condition holds, or else in the first frame in which it does. An idle engine looks
/// five times a second; a worker that changes the answer calls `MainQueue::Wake` to be seen sooner.
inline WaitAwaiter Until(std::function<bool()> condition) {
  return WaitAwaiter({.condition = std::move(condition)});
}

/// Refers to a started routine, or to none. Dropping it leaves the routine running.
class RoutineHandle {
 public:
  struct State;

  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}

  bool running() const;

  /// The routine is never resumed again. One that stops itself runs on to its next wait.
  void Stop();

 private:
  std::weak_ptr<State> state_;
};

}  // namespace velmix
