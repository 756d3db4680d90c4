#pragma once

#include "engine/ui/widget.h"

namespace velmix {

enum class Axis { kHorizontal, kVertical };
enum class Align { kStart, kCentre, kEnd };

constexpr float Along(Axis axis, Vec2 vector) { return axis == Axis::kHorizontal ? vector.x : vector.y; }
constexpr float Across(Axis axis, Vec2 vector) { return axis == Axis::kHorizontal ? vector.y : vector.x; }
constexpr Vec2 OnAxis(Axis axis, float along, float across) {
  return axis == Axis::kHorizontal ? Vec2{along, across} : Vec2{across, along};
}
/// How much of the spare room lies before something so aligned.
constexpr float ShareBefore(Align align) { return static_cast<float>(align) / 2; }

/// Gives the active objects below `object` their frames.
void LayOutBelow(Object& object);

/// The size that an object asks of a stack or a grid: its placement's, and for a side of 0 what its widgets
/// measure. `width` is the width that it will get, or 0 if it may choose.
Vec2 PreferredSize(const Object& object, float width);

/// Puts the active children in a row or a column. Along the axis each gets its preferred size, or its `flex`
/// share of what is left. Across, it gets its placement's size, or else all the room.
class Stack final : public Widget {
 public:
  explicit Stack(Axis axis, float gap = 0, Insets padding = {}) : axis(axis), gap(gap), padding(padding) {}

  Axis axis;
  float gap;
  Insets padding;
  /// Where the children lie when they leave room along the axis, and where a smaller one lies across it.
  Align justify = Align::kStart;
  Align align = Align::kCentre;

  std::optional<Vec2> Measure(float width) override;
  void Arrange() override;

 private:
  /// The children's sizes in that much room, of which a side may be 0 for "as much as they like".
  std::vector<Vec2> ChildSizes(Vec2 room) const;
  float TotalLength(const std::vector<Vec2>& sizes) const;
};

/// Puts the active children in as many equal columns as fit, row by row.
class Grid final : public Widget {
 public:
  explicit Grid(float minCellWidth, float gap = 0, Insets padding = {})
      : minCellWidth(minCellWidth), gap(gap), padding(padding) {}

  float minCellWidth;
  float gap;
  Insets padding;
  /// A cell is its width over `cellAspect` high, and `captionHeight` more.
  float cellAspect = 1;
  float captionHeight = 0;

  std::optional<Vec2> Measure(float width) override;
  void Arrange() override;

 private:
  int ColumnsIn(float width) const;
  Vec2 CellIn(float width) const;
};

/// Gives its object a shape, centred in the rectangle that it would have had. In a stack, an object without a
/// height of its own gets the one that suits its width.
class AspectFitter final : public Widget {
 public:
  /// The largest rectangle inside, or the smallest that covers it.
  enum class Mode { kFit, kCover };

  explicit AspectFitter(Mode mode = Mode::kFit, float aspectRatio = 1)
      : mode(mode), aspectRatio(aspectRatio) {}

  Mode mode;
  /// Width over height.
  float aspectRatio;

  std::optional<Vec2> Measure(float width) override;
  void Fit(Rect& frame) override;
};

/// Keeps its object from growing wider than this, in the middle of the room that it has.
class MaxWidth final : public Widget {
 public:
  explicit MaxWidth(float width) : width_(width) {}

  void Fit(Rect& frame) override;

 private:
  float width_;
};

}  // namespace velmix
