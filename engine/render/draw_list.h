#pragma once

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/image/bitmap.h"
#include "engine/render/text_shaping.h"

// A picture as a list of shapes. The window and every camera record one, and the host's painter draws it. Two
// equal lists give the same pixels, which is how an unchanged picture is not drawn again.

namespace velmix {

/// A rectangle with rounded corners. The border lies inside it.
struct BoxShape {
  Rect rect;
  float radius = 0;
  Color fill;
  /// Makes the fill a gradient, from the top down to this colour.
  std::optional<Color> fillBottom;
  float borderWidth = 0;
  Color border;

  friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

struct PathSegment {
  enum class Kind { kMove, kLine, kCubic, kClose };

  Kind kind;
  /// A move and a line go to the first. A cubic has two control points and then its end.
  std::array<Vec2, 3> points;

  friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

using Path = std::vector<PathSegment>;

/// Filled by the non-zero rule, then stroked with round caps and joins.
struct PathShape {
  Path path;
  Color fill;
  Color stroke;
  float strokeWidth = 0;

  friend bool operator==(const PathShape&, const PathShape&) = default;
};

/// The whole bitmap, stretched smoothly over the rectangle. It comes already reduced to less than twice the
/// pixels that it covers in each direction.
struct ImageShape {
  SharedBitmap bitmap;
  Rect rect;
  /// Multiplies every channel.
  Color tint = kWhite;

  friend bool operator==(const ImageShape&, const ImageShape&) = default;
};

struct TextShape {
  std::shared_ptr<const ShapedText> text;
  /// The paragraph's top left corner.
  Vec2 origin;
  Color color;
  /// By character, in reading order. Characters beyond the last pose stay in place.
  std::vector<CharacterPose> poses;

  friend bool operator==(const TextShape&, const TextShape&) = default;
};

/// Only what lies inside both rectangles is drawn. In the target's pixels.
struct Clip {
  Rect bounds;
  /// Counts while `radius` is above 0; its edge is smoothed.
  Rect rounded;
  float radius = 0;

  friend bool operator==(const Clip&, const Clip&) = default;
};

using Shape = std::variant<BoxShape, PathShape, ImageShape, TextShape>;

struct DrawOp {
  Shape shape;
  /// From the shape's coordinates to the target's pixels.
  Transform transform;
  Clip clip;
  float opacity = 1;

  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

/// Back to front.
using DrawList = std::vector<DrawOp>;

}  // namespace velmix
