#pragma once

#include "engine/base/signal.h"
#include "engine/ui/layout.h"

namespace velmix {

/// Shows a part of its content, which is as long as it would like to be, and moves it by drag and wheel. A
/// drag glides on, and one past an end springs back.
class ScrollList final : public Widget {
 public:
  explicit ScrollList(Axis axis) : axis_(axis) {}

  /// A child of the list's object, with a stack or a grid.
  Handle<Object> content;

  /// With `normalizedPosition`, whenever the list has moved or its content has changed in length.
  Signal<Vec2> scrolled;
  /// The wheel was turned on at the far end.
  Signal<> wheeledPastEnd;

  /// Along the axis: from 0 at the left to 1 at the right, or from 1 at the top to 0 at the bottom. A pull
  /// past an end goes beyond that by its share of the list's own length.
  Vec2 normalizedPosition() const;

  Axis axis() const { return axis_; }
  /// How far the content has moved, and how far it can, in points.
  float offset() const { return offset_; }
  float range() const { return range_; }
  /// At once, or in a short glide.
  void JumpTo(float offset);
  void GlideTo(float offset);
  /// Moves at once, as little as shows the whole of an object of the content.
  void Reveal(const Object& item);

  void Arrange() override;
  void Style(Appearance& appearance) const override { appearance.maskRadius = 0; }
  void DrawOver(Canvas& canvas) override;
  bool TakesPointer() const override { return true; }
  bool TakesDrag(Vec2 travel) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerCancel() override { dragging_ = false; }
  bool OnWheel(Vec2 distance) override;

 private:
  void Update() override;
  void OnDisable() override { dragging_ = false; }
  float Clamped(float offset) const;
  float viewLength() const { return Along(axis_, object().size()); }

  Axis axis_;
  float offset_ = 0;
  float range_ = 0;
  /// Where the content comes to rest, when nobody holds it.
  float goal_ = 0;
  float glideSeconds_ = 0;

  bool dragging_ = false;
  float offsetAtPress_ = 0;
  Vec2 pressPosition_;
  /// Of the drag, in points a second, measured from the last sample.
  float speed_ = 0;
  float sampleOffset_ = 0;
  double sampleTime_ = 0;

  Vec2 reported_;
};

/// Whether the object lies within `reach` view lengths of what each list around it shows, before or after:
/// whether it is shown, or soon may be. Lets a long list hold only the pictures of the items near the view.
/// True for an object in no list, and false for one in a list that has not been laid out yet.
bool NearView(const Object& object, float reach);

}  // namespace velmix
