#pragma once

#include "engine/base/signal.h"
#include "engine/ui/widget.h"

namespace velmix {

/// What both sliders share: a range of values along the object's width.
class SliderTrack : public Widget {
 public:
  float minValue = 0;
  float maxValue = 1;
  /// A drag gives multiples of this, and the range's ends.
  double step = 0.001;
  bool interactable = true;
  Color accent = kWhite;

  /// A drag begins and ends.
  Signal<> grabbed;
  Signal<> released;

  bool dragging() const { return dragging_; }

  /// Where a value lies, in the object's coordinates.
  Vec2 PointOf(float value) const;

  void Style(Appearance& appearance) const override;
  bool TakesPointer() const override { return true; }
  bool TakesDrag(Vec2) const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { EndDrag(); }
  void OnPointerCancel() override { EndDrag(); }

 protected:
  /// The room at each end, in which a handle lies when it is there.
  static constexpr float kEndRoom = 12;

  float Clamped(float value) const;
  /// Chooses the handle for a press at `x`, and returns its value.
  virtual float Grab(float x) = 0;
  virtual void DragTo(float value) = 0;

 private:
  void OnDisable() override { EndDrag(); }
  void EndDrag();
  float ValueAt(float x) const;

  bool dragging_ = false;
  float grabOffset_ = 0;
};

/// One value on a track.
class Slider final : public SliderTrack {
 public:
  /// The user has moved it.
  Signal<float> changed;

  float value() const { return Clamped(value_); }
  /// Moves the handle, and raises nothing.
  void SetValue(float value) { value_ = value; }

  void Draw(Canvas& canvas) override;

 private:
  float Grab(float) override { return value(); }
  void DragTo(float value) override;

  float value_ = 0;
};

/// Two values, drawn as a bracket over the object's children, which are shaded outside it.
class RangeSlider final : public SliderTrack {
 public:
  /// The user has moved a handle: the low and the high value.
  Signal<float, float> changed;

  float lowValue() const { return Clamped(low_); }
  float highValue() const { return Clamped(high_); }
  /// Moves the handles, and raises nothing.
  void SetValues(float low, float high);
  /// Which handle was grabbed last.
  bool movingLow() const { return movingLow_; }

  void DrawOver(Canvas& canvas) override;

 private:
  float Grab(float x) override;
  void DragTo(float value) override;

  float low_ = 0;
  float high_ = 1;
  bool movingLow_ = true;
};

}  // namespace velmix
