#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/input.h"

namespace velmix {

class Canvas;

/// How an object and all below it are shown.
struct Appearance {
  float opacity = 1;
  /// Set: nothing is drawn or hit outside the object, whose corners have this radius.
  std::optional<float> maskRadius;
  /// Only cameras see it.
  bool offScreen = false;
};

/// A component that is laid out, drawn or worked by the user. Its properties are plain fields: the screen is
/// laid out and recorded from them in every frame, and painted only when the record differs.
class Widget : public Component {
 public:
  Widget* AsWidget() final { return this; }

  /// The size that it would like, if it has a wish. `width` is the width that it will get, or 0 if it may
  /// choose.
  virtual std::optional<Vec2> Measure(float /*width*/) { return std::nullopt; }
  /// May change the frame that its object has just been given.
  virtual void Fit(Rect& /*frame*/) {}
  /// May change the frames of the object's children, which start as their placements have them.
  virtual void Arrange() {}

  virtual void Style(Appearance& /*appearance*/) const {}
  /// Under the object's children, and over them.
  virtual void Draw(Canvas& /*canvas*/) {}
  virtual void DrawOver(Canvas& /*canvas*/) {}

  /// A press goes to the topmost widget under the pointer that takes it, as does all up to the release.
  virtual bool TakesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerMove(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// Once a press has moved some way, the pressed widget and then those above it are asked. If another one
  /// takes the drag, it gets a press of its own, and the first is cancelled.
  virtual bool TakesDrag(Vec2 /*travel*/) const { return false; }
  virtual void OnPointerCancel() {}
  virtual void OnHover(bool /*over*/) {}
  /// The focus has gone to another widget, or to none.
  virtual void OnDeselect() {}

  /// These answer whether they have used the input. The wheel goes up from the widget under the pointer; keys
  /// and text go to the focus; an unused Escape goes from the topmost widget down, as `OnBack`.
  virtual bool OnWheel(Vec2 /*distance*/) { return false; }
  virtual bool OnKey(KeyCode /*key*/) { return false; }
  virtual bool OnBack() { return false; }
  virtual bool TakesText() const { return false; }
  virtual void OnText(std::string_view /*text*/) {}
};

/// Calls `visit` for the object's enabled widgets. It must not add or remove components.
template <typename Visit>
void ForEachWidget(const Object& object, Visit&& visit) {
  for (const auto& component : object.components()) {
    if (Widget* widget = component->enabled() ? component->AsWidget() : nullptr) visit(*widget);
  }
}

inline Appearance AppearanceOf(const Object& object) {
  Appearance appearance{.opacity = object.opacity};
  ForEachWidget(object, [&](const Widget& widget) { widget.Style(appearance); });
  return appearance;
}

}  // namespace velmix
