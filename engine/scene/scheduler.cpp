/*
 * Drives each routine through a shared state that holds its coroutine and its context. An awaiter
 * inside the routine writes the innermost coroutine and the wait into that context; the passes of
 * each frame read the wait and resume from there. Ended routines stay listed until `Sweep`.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/base/log.h"

namespace velmix {

// Stays at one address, because the coroutine's promise points to `context`. Handles hold it
// weakly.
struct RoutineHandle::State {
  State(const Referable& itsOwner, Routine itsRoutine) : owner(itsOwner), routine(std::move(itsRoutine)) {}

  bool live() const { return !ended && owner; }

  Handle<const Referable> owner;
  RoutineContext context;
  Routine routine;
  std::uint64_t suspendedInFrame = 0;
  double dueTime = 0;
  bool ended = false;
};

bool RoutineHandle::running() const {
  const auto state = state_.lock();
  return state && state->live();
}

void RoutineHandle::Stop() {
  // Only marks it, so a routine that stops itself isn't destroyed while it runs.
  if (const auto state = state_.lock()) state->ended = true;
}

Scheduler::Scheduler(const Clock& clock, std::shared_ptr<MainQueue> mainQueue)
    : clock_(clock), mainQueue_(std::move(mainQueue)) {}

Scheduler::~Scheduler() = default;

RoutineHandle Scheduler::Start(const Referable& owner, Routine routine) {
  const auto state = std::make_shared<State>(owner, std::move(routine));
  if (!state->live()) return {};
  state->context = {.innermost = state->routine.coroutine_, .mainQueue = mainQueue_};
  // Nested tasks copy this pointer from their caller when awaited, so all of them share one
  // context.
  state->routine.coroutine_.promise().context = &state->context;
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void Scheduler::Sweep() {
  // Freed only once the list is whole again: the destructors of a routine's locals may start others.
  std::vector<std::shared_ptr<State>> ended;
  std::ranges::copy_if(routines_, std::back_inserter(ended),
                       [](const auto& state) { return !state->live(); });
  std::erase_if(routines_, [](const auto& state) { return !state->live(); });
}

double Scheduler::SecondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& state : routines_) {
    // Conditions have no date and are left out. A wait for the next frame has 0 seconds, so it is
    // due already.
    if (!state->live() || state->context.wait.condition) continue;
    soonest = std::min(soonest, std::max(0.0, state->dueTime - clock_.Now()));
  }
  return soonest;
}

void Scheduler::ResumeDue(bool endOfFrame) {
  // Chosen first, so that a routine which is started or suspended in this pass waits for the next.
  std::vector<std::shared_ptr<State>> waiting;
  std::ranges::copy_if(routines_, std::back_inserter(waiting), [&](const auto& state) {
    if (state->context.wait.kind == Wait::Kind::kEndOfFrame) return endOfFrame;
    // A routine suspended in frame 7 is not looked at here before frame 8.
    return !endOfFrame && state->suspendedInFrame < frame_;
  });
  for (const auto& state : waiting) {
    // Checked again, since a routine resumed earlier in this pass may have stopped this one.
    if (state->live() && IsDue(*state)) Resume(*state);
  }
}

bool Scheduler::IsDue(State& state) const {
  if (!state.context.wait.condition) return clock_.Now() >= state.dueTime;
  try {
    return state.context.wait.condition();
  } catch (const std::exception&) {
    // Reported as due, so that the awaiter rethrows it inside the routine.
    state.context.thrown = std::current_exception();
    return true;
  }
}

void Scheduler::Resume(State& state) {
  state.context.innermost.resume();
  state.suspendedInFrame = frame_;
  // Read after the resume, which has just set the new wait: 2 seconds asked for at 10.5 fall due
  // at 12.5.
  state.dueTime = clock_.Now() + state.context.wait.seconds;
  if (!state.routine.coroutine_.done()) return;
  state.ended = true;
  // Rethrows whatever escaped the routine, to be logged here.
  LogExceptions("A routine", [&] { state.routine.await_resume(); });
}

}  // namespace velmix
