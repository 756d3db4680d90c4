#pragma once

#include "engine/base/geometry.h"

namespace velmix {

/// Where an object lies in its parent, in points. The default fills the parent.
///
/// The anchors span a box in the parent, as fractions of its size. The object is `size` larger than that box,
/// and its pivot lies `position` away from the box's own. A stack or a grid places its children itself: there
/// `size` is the size asked for, and a side of 0 is left to the layout.
struct Placement {
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size;
  /// Degrees clockwise, about the pivot.
  float rotation = 0;
  Vec2 scale{1, 1};
  /// In a stack: the object's share of the room that the others leave.
  float flex = 0;

  static constexpr Placement Fill(Insets by = {}) {
    return {.pivot = {0, 0}, .position = {by.left, by.top}, .size = by.total() * -1};
  }
  /// A box whose point `anchor` lies `offset` away from the same point of the parent: {1, 0} is top right.
  static constexpr Placement At(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .position = offset, .size = size};
  }
  /// A box in the middle of the parent.
  static constexpr Placement Sized(float width, float height) { return At({0.5f, 0.5f}, {width, height}); }
  /// A band across the parent: along its top for an `edge` of 0, its middle for 0.5, its bottom for 1.
  static constexpr Placement Band(float edge, float height, Insets by = {}) {
    return {.anchorMin = {0, edge},
            .anchorMax = {1, edge},
            .pivot = {0, edge},
            .position = {by.left, by.top - by.bottom},
            .size = {-by.total().x, height}};
  }
  static constexpr Placement Top(float height, Insets by = {}) { return Band(0, height, by); }
  static constexpr Placement Bottom(float height, Insets by = {}) { return Band(1, height, by); }

  /// For the children of a stack.
  static constexpr Placement Height(float height) { return {.size = {0, height}}; }
  static constexpr Placement Width(float width) { return {.size = {width, 0}}; }
  static constexpr Placement Flex(float share = 1) { return {.flex = share}; }

  /// The object's rectangle in a parent of that size, before rotation and scale.
  constexpr Rect Resolve(Vec2 parentSize) const {
    const Vec2 box = (anchorMax - anchorMin) * parentSize;
    return Rect::Of(anchorMin * parentSize + position - size * pivot, box + size);
  }
};

}  // namespace velmix
