#pragma once

#include "engine/base/signal.h"
#include "engine/ui/widget.h"

namespace velmix {

/// Makes its object something to tap. It lights up under the pointer, and is dimmed while it can't be used.
class Button final : public Widget {
 public:
  /// `radius` is that of the light's corners.
  explicit Button(float radius = 0) : radius_(radius) {}

  Signal<> clicked;
  bool interactable = true;
  /// Escape taps it, unless something above it answers first.
  bool goesBack = false;
  /// Cleared for a button that should give no sign of itself, such as the shade around a dialog.
  bool lightsUp = true;

  void Style(Appearance& appearance) const override;
  void DrawOver(Canvas& canvas) override;
  bool TakesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { pressed_ = false; }
  void OnHover(bool over) override { hovered_ = over; }
  bool OnBack() override;

 private:
  void OnDisable() override { pressed_ = hovered_ = false; }

  float radius_;
  bool pressed_ = false;
  bool hovered_ = false;
};

/// Keeps the pointer, the wheel and Escape from what lies under its object: a page or a dialog has one.
class Blocker final : public Widget {
 public:
  bool TakesPointer() const override { return true; }
  bool OnBack() override { return true; }
};

/// Hands the pointer to a scene's own handlers, for something that is dragged about.
class DragArea final : public Widget {
 public:
  Signal<const PointerEvent&> pressed;
  Signal<const PointerEvent&> dragged;
  /// Follows every press, also one whose object was hidden meanwhile.
  Signal<const PointerEvent&> released;

  bool TakesPointer() const override { return true; }
  bool TakesDrag(Vec2) const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override;

 private:
  void OnDisable() override { OnPointerCancel(); }

  /// The latest event of the press that is under way.
  std::optional<PointerEvent> held_;
};

}  // namespace velmix
