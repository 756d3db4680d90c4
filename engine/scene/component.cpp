/*
 * Keeps a component's hooks in step with its state. NoteActivity compares `active()` with what the
 * component was last told, and calls OnEnable or OnDisable only when they differ.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

Engine& Component::engine() const { return object_->engine(); }
Variables& Component::globals() const { return engine().globals(); }
Web& Component::web() const { return engine().web(); }

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) == enabled) return;
  NoteActivity();
  engine().RequestFrame();
}

bool Component::active() const { return enabled_ && !dying_ && object_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return engine().scheduler_.Start(*this, std::move(routine));
}

void Component::Destroy() {
  if (dying_) return;
  NoteDestruction();
  Expire();
  object_->Release(*this);
}

void Component::NoteActivity() {
  if (!started_ || toldActive_ == active()) return;
  // Flipped before the hook runs, so that a hook which changes the state again is compared with
  // the right value.
  toldActive_ = !toldActive_;
  LogExceptions(object_->name(), [this] { toldActive_ ? OnEnable() : OnDisable(); });
}

void Component::NoteDestruction() {
  // Setting `dying_` makes `active()` false, so a component that was told it is active gets
  // OnDisable before OnDestroy.
  if (std::exchange(dying_, true)) return;
  NoteActivity();
  LogExceptions(object_->name(), [this] { OnDestroy(); });
}

}  // namespace velmix
