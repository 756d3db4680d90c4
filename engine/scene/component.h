#pragma once

#include "engine/base/handle.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;
class Object;
class Variables;
class Web;
class Widget;

/// A piece of behaviour on a scene object, which owns it. Main thread only.
///
/// A constructor takes the services that the component needs and does nothing else: the component has no
/// object yet. The scene then sets its public fields, and the engine starts it in the first frame in which it
/// is active. An exception in a callback ends that one call with a log line.
class Component : public Referable {
 public:
  Object& object() const { return *object_; }
  Engine& engine() const;
  Variables& globals() const;
  Web& web() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool active() const;
  bool started() const { return started_; }

  /// Runs the routine up to its first wait. It goes on while the component is inactive, and ends with it.
  RoutineHandle StartRoutine(Routine routine);

  /// Takes the component off its object. See `Object::Destroy`.
  void Destroy();

  virtual Widget* AsWidget() { return nullptr; }

 protected:
  /// Just before `Start`, and from then on whenever the component becomes active again.
  virtual void OnEnable() {}
  virtual void Start() {}
  /// Once per frame while active.
  virtual void Update() {}
  /// Once per frame while active, after the layout: where cameras film.
  virtual void Render() {}
  virtual void OnDisable() {}
  /// Also for a component that never started. Handles to it and to its object still hold.
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  /// For components that were kept across the load.
  virtual void OnSceneLoaded(int /*buildIndex*/) {}

 private:
  friend class Engine;
  friend class Object;

  /// Calls `OnEnable` or `OnDisable` if the activity differs from what the component was last told.
  void NoteActivity();
  void NoteDestruction();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool toldActive_ = false;
  bool dying_ = false;
};

}  // namespace velmix
