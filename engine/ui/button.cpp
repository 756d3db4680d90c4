/*
 * Turns pointer events into signals. A button remembers a press until it is released or cancelled,
 * and clicks only if the release falls inside its bounds; a drag area keeps the latest event, so
 * that a cancelled press can still be released.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/render/canvas.h"

namespace velmix {

void Button::Style(Appearance& appearance) const {
  if (!interactable) appearance.opacity *= 0.45f;
}

void Button::DrawOver(Canvas& canvas) {
  if (!lightsUp || !interactable || !(pressed_ || hovered_)) return;
  const Rect rect = object().bounds();
  const float radius = std::min(radius_, std::min(rect.width, rect.height) / 2);
  canvas.Draw(BoxShape{rect, radius, kWhite.WithAlpha(pressed_ ? 0.14f : 0.05f)});
}

void Button::OnPointerUp(const PointerEvent& event) {
  if (std::exchange(pressed_, false) && interactable && object().bounds().Contains(event.local))
    clicked.Emit();
}

// A button that can't be used still answers, so nothing beneath it goes back instead.
bool Button::OnBack() {
  if (goesBack && interactable) clicked.Emit();
  return goesBack;
}

void DragArea::OnPointerDown(const PointerEvent& event) {
  held_ = event;
  pressed.Emit(event);
}

void DragArea::OnPointerMove(const PointerEvent& event) {
  if (!held_) return;
  held_ = event;
  dragged.Emit(event);
}

void DragArea::OnPointerUp(const PointerEvent& event) {
  if (std::exchange(held_, std::nullopt)) released.Emit(event);
}

void DragArea::OnPointerCancel() {
  // Works on a copy, because `OnPointerUp` clears `held_` before it emits the event.
  if (const auto last = held_) OnPointerUp(*last);
}

}  // namespace velmix
