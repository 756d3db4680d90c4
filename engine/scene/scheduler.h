#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/handle.h"
#include "engine/scene/routine.h"

namespace velmix {

/// Runs the engine's routines, in the order in which they were started. Main thread only.
class Scheduler {
 public:
  Scheduler(const Clock& clock, std::shared_ptr<MainQueue> mainQueue);
  ~Scheduler();

  /// Runs the routine up to its first wait. It ends at the latest with `owner`.
  RoutineHandle Start(const Referable& owner, Routine routine);

  void BeginFrame() { ++frame_; }
  void ResumeAfterUpdate() { ResumeDue(false); }
  void ResumeAtEndOfFrame() { ResumeDue(true); }

  /// Frees the routines that have ended, were stopped or have lost their owner.
  void Sweep();

  /// Seconds until a routine wants a frame: 0 if one waits for the next, infinite if none has a date.
  double SecondsUntilDue() const;

 private:
  using State = RoutineHandle::State;

  void ResumeDue(bool endOfFrame);
  bool IsDue(State& state) const;
  void Resume(State& state);

  const Clock& clock_;
  std::shared_ptr<MainQueue> mainQueue_;
  std::vector<std::shared_ptr<State>> routines_;
  std::uint64_t frame_ = 0;
};

}  // namespace velmix
