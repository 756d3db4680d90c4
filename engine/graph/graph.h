#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graph/variables.h"
#include "engine/scene/component.h"

namespace velmix {

class Graph;

/// One step of a state. It begins in `OnEnter` and calls `Finish`, then or later.
class Action : public Referable {
 public:
  bool finished() const { return finished_; }

 protected:
  virtual void OnEnter() = 0;
  /// The state is being left, whether or not the action has finished.
  virtual void OnExit() {}

  void Finish();
  /// Sends an event to the action's own graph. An empty name is no event.
  void Send(std::string_view event);
  /// The routine ends when the state is left.
  void StartRoutine(Routine routine);

  Graph& graph() const { return *graph_; }
  Engine& engine() const;

 private:
  friend class Graph;

  Graph* graph_ = nullptr;
  bool entered_ = false;
  bool finished_ = false;
};

/// A state machine: named states that run their actions one after another, and events that lead from state to
/// state. When a state's last action has finished the graph sends itself `kFinished`; when an action throws,
/// `kFailed`. An event that leads nowhere from the current state is dropped. The first state is entered when
/// the graph starts, or at its first event if that comes sooner.
///
///     graph.AddState("Idle").On("recordNow", "Film");
///     graph.AddState("Film").Run([&editor] { return Film(editor); }).Then("Idle");
class Graph : public Component {
 public:
  static constexpr std::string_view kFinished = "FINISHED";
  static constexpr std::string_view kFailed = "FAILED";

  class State {
   public:
    /// An action that is done when `step` returns.
    State& Do(std::function<void()> step);
    /// An action that is done when the routine ends. Let `make` call a coroutine, not be one.
    State& Run(std::function<Routine()> make);
    /// Returns the action, for its fields to be set.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
      return static_cast<T&>(*actions_.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    State& On(std::string_view event, std::string next);
    State& Then(std::string next) { return On(kFinished, std::move(next)); }

   private:
    friend class Graph;

    std::string name_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::map<std::string, std::string, std::less<>> transitions_;
  };

  State& AddState(std::string name);
  /// A transition from every state that has none of its own for the event.
  void OnAny(std::string_view event, std::string next);

  /// Acts at once. An event sent by the graph's own action waits until that action has returned.
  void SendEvent(std::string_view event);

  /// Empty before the start.
  std::string_view state() const { return current_ ? std::string_view(current_->name_) : ""; }

  Variables variables;

 protected:
  void Start() override { Advance(); }
  void OnDestroy() override { Leave(); }

 private:
  friend class Action;

  void Advance();
  /// Takes one event or enters one action. False when there is nothing to do.
  bool TakeStep();
  void Follow(std::string_view event);
  void Leave();
  Routine Watch(Routine routine);

  std::deque<State> states_;
  State anyState_;
  State* current_ = nullptr;
  std::deque<std::string> events_;
  std::vector<RoutineHandle> routines_;
  bool advancing_ = false;
  bool stateEnded_ = false;
};

}  // namespace velmix
