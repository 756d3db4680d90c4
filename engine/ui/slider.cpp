#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace velmix {
namespace {

/// A press this near to a handle takes it where it is. One further away brings it over.
constexpr float kGrabReach = 16;

}  // namespace

Vec2 SliderTrack::PointOf(float value) const {
  const float share = maxValue > minValue ? (Clamped(value) - minValue) / (maxValue - minValue) : 0;
  return {kEndRoom + share * (object().size().x - 2 * kEndRoom), object().size().y / 2};
}

void SliderTrack::Style(Appearance& appearance) const {
  if (!interactable) appearance.opacity *= 0.45f;
}

void SliderTrack::OnPointerDown(const PointerEvent& event) {
  if (!interactable) return;
  dragging_ = true;
  const float offset = event.local.x - PointOf(Grab(event.local.x)).x;
  const bool onHandle = std::abs(offset) <= kGrabReach;
  grabOffset_ = onHandle ? offset : 0;
  grabbed.Emit();
  if (!onHandle) OnPointerMove(event);
}

void SliderTrack::OnPointerMove(const PointerEvent& event) {
  if (dragging_) DragTo(ValueAt(event.local.x - grabOffset_));
}

void SliderTrack::EndDrag() {
  if (std::exchange(dragging_, false)) released.Emit();
}

float SliderTrack::Clamped(float value) const { return std::max(minValue, std::min(value, maxValue)); }

float SliderTrack::ValueAt(float x) const {
  const double share = (x - kEndRoom) / std::max(1.f, object().size().x - 2 * kEndRoom);
  constexpr double kAtTheEnd = 1e-5;
  if (share < kAtTheEnd) return minValue;
  if (share > 1 - kAtTheEnd) return maxValue;
  return Clamped(static_cast<float>(std::round((minValue + share * (maxValue - minValue)) / step) * step));
}

void Slider::Draw(Canvas& canvas) {
  constexpr float kThickness = 4;
  const Vec2 start = PointOf(minValue) - Vec2{0, kThickness / 2};
  const Vec2 handle = PointOf(value());
  const float width = object().size().x - 2 * kEndRoom;
  const float diameter = dragging() ? 22 : 18;
  canvas.Draw(BoxShape{Rect::Of(start, {width, kThickness}), kThickness / 2, kWhite.WithAlpha(0.16f)});
  canvas.Draw(BoxShape{Rect::Of(start, {handle.x - start.x, kThickness}), kThickness / 2, accent});
  canvas.Draw(BoxShape{Rect::Around(handle, {diameter, diameter}), diameter / 2, kWhite});
}

void Slider::DragTo(float value) {
  if (std::exchange(value_, value) != value) changed.Emit(value);
}

void RangeSlider::SetValues(float low, float high) {
  low_ = low;
  high_ = std::max(low, high);
}

void RangeSlider::DrawOver(Canvas& canvas) {
  constexpr float kRail = 2;
  const Vec2 size = object().size();
  const float low = PointOf(low_).x, high = PointOf(high_).x;
  const Color shade = kBlack.WithAlpha(0.6f);
  canvas.Draw(BoxShape{{kEndRoom, 0, low - kEndRoom, size.y}, 0, shade});
  canvas.Draw(BoxShape{{high, 0, size.x - kEndRoom - high, size.y}, 0, shade});
  for (const float y : {0.f, size.y - kRail}) {
    canvas.Draw(BoxShape{{low - kEndRoom / 2, y, high - low + kEndRoom, kRail}, 0, accent});
  }
  for (const float x : {low - kEndRoom, high}) {
    const Rect handle{x, 0, kEndRoom, size.y};
    canvas.Draw(BoxShape{handle, 4, accent});
    canvas.Draw(BoxShape{Rect::Around(handle.centre(), {2, 16}), 1, shade});
  }
}

float RangeSlider::Grab(float x) {
  const float middle = (PointOf(low_).x + PointOf(high_).x) / 2;
  // Of two handles in one place, the one that has room to move.
  movingLow_ = x == middle ? highValue() == maxValue : x < middle;
  return movingLow_ ? lowValue() : highValue();
}

void RangeSlider::DragTo(float value) {
  value = movingLow_ ? std::min(value, highValue()) : std::max(value, lowValue());
  if (std::exchange(movingLow_ ? low_ : high_, value) != value) changed.Emit(lowValue(), highValue());
}

}  // namespace velmix
