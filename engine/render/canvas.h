#pragma once

#include "engine/render/draw_list.h"

namespace velmix {

class Object;

/// Records shapes into a draw list, in the coordinates of the object that is being drawn.
class Canvas {
 public:
  /// Records `object` and all below it, with its rectangle stretched over a target of that size.
  static DrawList Record(const Object& object, Size target);
  /// Records only `part`, which lies within `object`, at the place that it has in that picture.
  static DrawList RecordPart(const Object& object, const Object& part, Size target);

  void Draw(Shape shape) { list_->push_back({std::move(shape), transform_, clip_, opacity_}); }

  /// How many of the target's pixels a unit covers, along each axis.
  Vec2 pixelsPerUnit() const;

 private:
  Canvas() = default;

  /// By value: a subtree's transform, clip and opacity end with it.
  static void DrawTree(Canvas canvas, const Object& object);

  DrawList* list_ = nullptr;
  Transform transform_;
  Clip clip_;
  float opacity_ = 1;
};

}  // namespace velmix
