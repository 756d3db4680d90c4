#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "engine/base/geometry.h"

namespace velmix {

class Engine;
class Object;
class SliderTrack;

/// Works the screen as a user would: by pointer and wheel alone, and only where a hit test leads.
class Hand {
 public:
  /// `nextFrame` runs one, and throws when the hand is to give up.
  Hand(Engine& engine, std::function<void()> nextFrame) : engine_(engine), nextFrame_(std::move(nextFrame)) {}

  /// Each waits until a control of that name is on top and enabled, and scrolls to it.
  void Tap(std::string_view name);
  /// A distance of 0 makes it a hold.
  void Drag(std::string_view name, Vec2 distance, double seconds);
  void Wheel(std::string_view name, Vec2 distance);
  /// One value for a slider, two for a range. Throws unless the handles end up there.
  void Set(std::string_view name, std::span<const float> values);

 private:
  struct Spot {
    Object& object;
    Vec2 point;
  };

  Spot Reach(std::string_view name, const std::function<bool(Object&)>& ready = {});
  /// Turns the wheel if that shows more of the object, and waits for the list to rest.
  bool ScrollTowards(const Object& object);
  /// `side` is how far beside the value the handle is held, which tells two handles in one place apart.
  void DragHandle(SliderTrack& slider, float from, float to, float side);

  Engine& engine_;
  std::function<void()> nextFrame_;
};

}  // namespace velmix
