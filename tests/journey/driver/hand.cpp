/*
 * Turns a control's name into pointer and wheel input at a point where a hit test finds it. Reach
 * tries the objects of that name once a frame, scrolls the lists around them, and returns only
 * when one offers such a point; Tap, Drag, Wheel and Set then act there. Otherwise the wait ends
 * only when nextFrame_ throws.
 */
#include "tests/journey/driver/hand.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "tests/journey/driver/sight.h"

namespace velmix {
namespace {

bool IsEnabled(const Widget& widget) {
  if (const auto* button = dynamic_cast<const Button*>(&widget)) return button->interactable;
  if (const auto* slider = dynamic_cast<const SliderTrack*>(&widget)) return slider->interactable;
  return true;
}

/// A point at which a press reaches the object itself or, failing that, something within it.
std::optional<Vec2> OpenPoint(const Object& object, bool enabledOnly) {
  const Screen& screen = object.engine().screen();
  const Rect rect = screen.VisibleRect(object);
  if (rect.empty()) return std::nullopt;
  std::optional<Vec2> within;
  // The centre is tried first, then points 15% in from each edge, in case something lies over the
  // middle: for 100 by 40 they are (50,20), (50,6), (50,34), (15,20) and (85,20).
  for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f}, {0.15f, 0.5f}, {0.85f, 0.5f}}) {
    const Vec2 point = rect.origin() + rect.size() * share;
    const Widget* hit = screen.HitTest(point);
    if (!hit || !hit->object().IsWithin(object)) continue;
    const bool usable = !enabledOnly || IsEnabled(*hit);
    if (&hit->object() == &object && !usable) return std::nullopt;
    // A hit on the button itself is best. A hit on anything else is only remembered, and serves if
    // no later point reaches the button.
    if (&hit->object() == &object && object.Get<Button>()) return point;
    if (usable && !within) within = point;
  }
  return within;
}

/// How far the list has to move to have the object in its middle. 0 if it is wholly in view and nothing lies
/// over it.
float DistanceToShow(const ScrollList& list, Axis axis, const Object& object) {
  const Rect view = list.object().ToScreen().Map(list.object().bounds());
  const Rect place = object.ToScreen().Map(object.bounds());
  const float offCentre = Along(axis, place.centre() - view.centre());
  // The item is in view while its centre is off by no more than half the difference in size, and a
  // point for rounding: 151 for an item of 100 in a view of 400. An item longer than the view
  // counts once it fills it.
  const bool inView = std::abs(offCentre) <= std::abs(Along(axis, view.size() - place.size())) / 2 + 1;
  if (inView && OpenPoint(object, false)) return 0;
  // The ends of the list limit the way: at offset 100 of 300, an item 250 off centre gives 200,
  // not 250.
  return std::clamp(list.offset() + offCentre, 0.f, list.range()) - list.offset();
}

float HandleValue(const SliderTrack& slider, int handle) {
  const auto* range = dynamic_cast<const RangeSlider*>(&slider);
  if (!range) return dynamic_cast<const Slider&>(slider).value();
  return handle == 0 ? range->lowValue() : range->highValue();
}

}  // namespace

void Hand::Tap(std::string_view name) {
  const Vec2 point = Reach(name).point;
  // Within one frame, so that nothing can move away between the two.
  engine_.screen().PointerDown(point);
  engine_.screen().PointerUp(point);
}

void Hand::Drag(std::string_view name, Vec2 distance, double seconds) {
  const Vec2 from = Reach(name).point;
  engine_.screen().PointerDown(from);
  const double start = engine_.clock().Now();
  for (double share = 0; share < 1;) {
    nextFrame_();
    share = std::min(1.0, (engine_.clock().Now() - start) / seconds);
    if (distance != Vec2{}) engine_.screen().PointerMove(from + distance * static_cast<float>(share));
  }
  nextFrame_();
  engine_.screen().PointerUp(from + distance);
}

void Hand::Wheel(std::string_view name, Vec2 distance) {
  engine_.screen().Wheel(Reach(name).point, distance);
}

void Hand::Set(std::string_view name, std::span<const float> values) {
  // An editor gives a slider its range once it has loaded. A value a little past an end means that end.
  const auto reachSlider = [&]() -> SliderTrack& {
    const auto holdsValues = [&](Object& object) {
      const auto* slider = object.GetInChildren<SliderTrack>();
      if (!slider || !slider->interactable) return false;
      // On a slider from 0 to 100, 105 is accepted and later clamped to 100, while 106 keeps
      // waiting.
      const float slack = (slider->maxValue - slider->minValue) * 0.05f;
      return values.front() >= slider->minValue - slack && values.back() <= slider->maxValue + slack;
    };
    return *Reach(name, holdsValues).object.GetInChildren<SliderTrack>();
  };

  const SliderTrack& first = reachSlider();
  const int handles = dynamic_cast<const RangeSlider*>(&first) ? 2 : 1;
  if (std::ssize(values) != handles)
    throw std::runtime_error(fmt::format("{} takes {} value(s)", name, handles));
  // When handles at 10 and 20 go to 30 and 40, the high one moves first, so that the low one
  // needn't cross it.
  const bool highFirst = handles == 2 && values[0] > HandleValue(first, 1);

  for (int i = 0; i < handles; ++i) {
    const int handle = highFirst ? 1 - i : i;
    if (i > 0) nextFrame_();
    const Handle<SliderTrack> slider = reachSlider();
    const float wanted = std::clamp(values[handle], slider->minValue, slider->maxValue);
    const float side = handles == 1 ? 0 : handle == 0 ? -4 : 4;
    if (HandleValue(*slider, handle) != wanted)
      DragHandle(*slider, HandleValue(*slider, handle), wanted, side);
    // Allows for rounding to the nearest step: with a step of 1, a handle at 3 passes for 3.4 and
    // one at 4 doesn't.
    if (std::abs(HandleValue(*slider, handle) - wanted) > slider->step * 0.51) {
      throw std::runtime_error(fmt::format("the handle stopped at {}", HandleValue(*slider, handle)));
    }
  }
}

void Hand::DragHandle(SliderTrack& slider, float from, float to, float side) {
  constexpr int kMoves = 3;
  const Handle<SliderTrack> held = slider;
  // Worked out anew at each move, since frames run in between and may shift the slider or end it.
  // Going from 10 to 40, the handle passes 20 and 30.
  const auto pointOf = [&](float value) {
    if (!held) throw std::runtime_error("the slider has gone");
    return held->object().ToScreen().Map(held->PointOf(value) + Vec2{side, 0});
  };
  engine_.screen().PointerDown(pointOf(from));
  for (int move = 1; move <= kMoves; ++move) {
    nextFrame_();
    engine_.screen().PointerMove(pointOf(std::lerp(from, to, static_cast<float>(move) / kMoves)));
  }
  engine_.screen().PointerUp(pointOf(to));
}

// The Spot holds a plain reference, to be used before the next frame runs.
Hand::Spot Hand::Reach(std::string_view name, const std::function<bool(Object&)>& ready) {
  for (;; nextFrame_()) {
    for (Object* object : FindNamed(engine_.root(), name)) {
      if (ready && !ready(*object)) continue;
      if (ScrollTowards(*object)) break;  // frames have run, and the objects may be gone
      if (const auto point = OpenPoint(*object, true)) return {*object, *point};
    }
  }
}

// Goes from the innermost list outwards and moves one list at most; Reach then searches again.
bool Hand::ScrollTowards(const Object& object) {
  for (const Object* above = object.parent(); above; above = above->parent()) {
    const Handle<ScrollList> list = above->Get<ScrollList>();
    // A list that is itself out of view is passed over, and moved by the one around it.
    const auto point = list && list->content ? OpenPoint(*above, false) : std::nullopt;
    if (!point) continue;
    const Axis axis = list->content->size().x > above->size().x + 0.5f ? Axis::kHorizontal : Axis::kVertical;
    const float distance = DistanceToShow(*list, axis, object);
    if (std::abs(distance) < 1) continue;

    engine_.screen().Wheel(*point, OnAxis(axis, -distance, 0));
    // NAN differs from every number, so at least one frame runs before two offsets are compared.
    for (float before = NAN; list && std::exchange(before, list->offset()) != list->offset();) nextFrame_();
    return true;
  }
  return false;
}

}  // namespace velmix
