/*
 * Drives a state machine with one loop. Starting, `SendEvent` and `Finish` all go through
 * `Advance`, which calls `TakeStep` until nothing is left to do; a call made while the loop runs
 * returns at once and leaves its work to that loop. Queued events go before the next action, so an
 * action's event can lead out before its successors begin. `Leave` resets the old state, so it can
 * be entered again.
 */
#include "engine/graph/graph.h"

#include <algorithm>

#include "engine/base/log.h"

namespace velmix {
namespace {

/// More steps than this without a wait can only be states that lead to each other for ever.
constexpr int kMostStepsAtOnce = 10'000;

class StepAction final : public Action {
 public:
  explicit StepAction(std::function<void()> step) : step_(std::move(step)) {}

 private:
  void OnEnter() override {
    step_();
    Finish();
  }

  std::function<void()> step_;
};

class RoutineAction final : public Action {
 public:
  explicit RoutineAction(std::function<Routine()> make) : make_(std::move(make)) {}

 private:
  void OnEnter() override { StartRoutine(RunAndFinish(++entries_)); }
  // The count moves on at entry and at exit: a routine begun as 1 finds 2 after leaving and 3
  // after coming back, so it can't finish a later visit.
  void OnExit() override { ++entries_; }

  Routine RunAndFinish(int entry) {
    co_await make_();
    if (entry == entries_) Finish();  // unless its own event has led out of the state, and perhaps back in
  }

  std::function<Routine()> make_;
  int entries_ = 0;
};

}  // namespace

void Action::Finish() {
  // A late call, after the state was left, must not count: the mark would make the next visit skip
  // this action.
  if (!entered_) return;
  finished_ = true;
  graph_->Advance();
}

void Action::Send(std::string_view event) {
  if (entered_ && !event.empty()) graph_->SendEvent(event);
}

void Action::StartRoutine(Routine routine) {
  graph_->routines_.push_back(graph_->StartRoutine(graph_->Watch(std::move(routine))));
}

Engine& Action::engine() const { return graph_->engine(); }

Graph::State& Graph::State::Do(std::function<void()> step) {
  Add<StepAction>(std::move(step));
  return *this;
}

Graph::State& Graph::State::Run(std::function<Routine()> make) {
  Add<RoutineAction>(std::move(make));
  return *this;
}

Graph::State& Graph::State::On(std::string_view event, std::string next) {
  transitions_.insert_or_assign(std::string(event), std::move(next));
  return *this;
}

Graph::State& Graph::AddState(std::string name) {
  // A deque keeps earlier states in place as it grows at the end, so `current_` and the references
  // handed out stay valid.
  states_.emplace_back().name_ = std::move(name);
  return states_.back();
}

void Graph::OnAny(std::string_view event, std::string next) { anyState_.On(event, std::move(next)); }

void Graph::SendEvent(std::string_view event) {
  if (states_.empty()) return;
  if (!current_) Advance();
  events_.emplace_back(event);
  Advance();
}

void Graph::Advance() {
  if (states_.empty() || std::exchange(advancing_, true)) return;
  if (!current_) current_ = &states_.front();
  int steps = 0;
  while (alive() && TakeStep()) {
    if (++steps < kMostStepsAtOnce) continue;
    LogError("A graph goes round in circles at \"{}\"", state());
    break;
  }
  advancing_ = false;
}

bool Graph::TakeStep() {
  if (!events_.empty()) {
    const std::string event = std::move(events_.front());
    events_.pop_front();
    Follow(event);
    return true;
  }
  if (stateEnded_) return false;

  // A state without actions also ends here: one step queues `kFinished`, the next follows or drops
  // it, and `stateEnded_` keeps it from being queued twice.
  const auto next = std::ranges::find_if_not(current_->actions_, &Action::finished);
  if (next == current_->actions_.end()) {
    stateEnded_ = true;
    events_.emplace_back(kFinished);
    return true;
  }
  Action& action = **next;
  // Entered but not finished means waiting, so the loop pauses here. The mark precedes `OnEnter`
  // because `Finish` and `Send` do nothing without it.
  if (std::exchange(action.entered_, true)) return false;
  action.graph_ = this;
  try {
    action.OnEnter();
  } catch (const std::exception& exception) {
    LogError("An action of \"{}\" failed: {}", state(), exception.what());
    events_.emplace_back(kFailed);
  }
  return true;
}

void Graph::Follow(std::string_view event) {
  for (const State* from : {current_, &anyState_}) {
    const auto transition = from->transitions_.find(event);
    if (transition == from->transitions_.end()) continue;
    const auto next = std::ranges::find(states_, transition->second, &State::name_);
    if (next == states_.end()) return LogError("A graph has no state \"{}\"", transition->second);
    Leave();
    current_ = &*next;
    return;
  }
}

void Graph::Leave() {
  if (!current_) return;
  for (RoutineHandle& routine : routines_) routine.Stop();
  routines_.clear();
  for (const auto& action : current_->actions_) {
    action->finished_ = false;
    // The mark is cleared before `OnExit` runs, so a `Finish` or `Send` from there has no effect.
    if (std::exchange(action->entered_, false)) LogExceptions(state(), [&] { action->OnExit(); });
  }
  stateEnded_ = false;
}

Routine Graph::Watch(Routine routine) {
  try {
    co_await routine;
  } catch (const std::exception& exception) {
    LogError("An action of \"{}\" failed: {}", state(), exception.what());
    SendEvent(kFailed);
  }
}

}  // namespace velmix
