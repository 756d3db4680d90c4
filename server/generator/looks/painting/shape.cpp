/*
 * Turns outlines given as points into grids that hold how much of each pixel is covered. Text
 * becomes points, points may become a smooth curve, and every factory ends in `Polygon`, where
 * `AddEdge` first writes changes of cover into the grid and a sum along each row then turns them
 * into cover. `Blurred`, `Within` and `Rim` leave their shape as it is and build a new one from
 * its pixels. A shape's box is cut to the picture when it is made, so indices into its grid must
 * lie within that box.
 */
#include "server/generator/looks/painting/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/color/rgb.h"

namespace velmix::painting {

// Reading stops without an error at the first pair that does not parse, so a typing slip shortens
// the path. Any single character passes as the comma.
Path Points(std::string_view text, const Transform& place) {
  std::istringstream stream{std::string(text)};
  Path points;
  char comma = 0;
  for (Vec2 point; stream >> point.x >> comma >> point.y;) points.push_back(place.Map(point));
  return points;
}

// Samples one cubic curve for each pair of neighbours, ten points apiece. An open path must hold
// at least one point, as its last is read at the end.
Path Smooth(const Path& points, bool closed) {
  constexpr int kSteps = 10;
  const int count = static_cast<int>(points.size());
  // A closed path wraps round. An open one repeats its end points, so the first and last segments
  // need no special case.
  const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
  Path curve;
  for (int i = 0; i < (closed ? count : count - 1); ++i) {
    const Vec2 from = at(i), to = at(i + 1);
    const float length = Length(to - from);
    // Skips the gap between two equal points, which would also divide zero by zero below. The
    // segments on either side then see a neighbour at no distance and aim their handles straight
    // along themselves, which makes the corner.
    if (length == 0) continue;
    // Handles in proportion to the segment, so that a short one beside a long one makes no loop.
    const Vec2 leave = from + (to - at(i - 1)) * (length / 3 / (length + Length(from - at(i - 1))));
    // For points at 0, 30, 60 and 90 on a line, the segment from 30 to 60 gets its handles at 40
    // and 50, a third of its length from each end.
    const Vec2 arrive = to - (at(i + 2) - from) * (length / 3 / (length + Length(at(i + 2) - to)));
    for (int step = 0; step < kSteps; ++step) {
      const float t = static_cast<float>(step) / kSteps;
      const Vec2 middle = Mix(leave, arrive, t);
      // Here `t` stops at 0.9, because the next segment begins with this one's end point. Only an
      // open path has to add its last point itself.
      curve.push_back(Mix(Mix(Mix(from, leave, t), middle, t), Mix(middle, Mix(arrive, to, t), t), t));
    }
  }
  if (!closed) curve.push_back(points.back());
  return curve;
}

// The right and bottom are clamped against the left and top already set, so a box outside the
// picture gets no width or height instead of a negative one. This relies on the order in which the
// members are declared.
Shape::Shape(int left, int top, int right, int bottom)
    : left_(std::clamp(left, 0, kWidth)),
      top_(std::clamp(top, 0, kHeight)),
      right_(std::clamp(right, left_, kWidth)),
      bottom_(std::clamp(bottom, top_, kHeight)),
      cover_(static_cast<std::size_t>(right_ - left_) * (bottom_ - top_)) {}

Shape Shape::Everywhere() { return Box({0, 0, kWidth, kHeight}); }

/// Notes by how much the cover changes from each pixel to the next, on several scan lines for each row.
void Shape::AddEdge(Vec2 from, Vec2 to) {
  constexpr int kLines = 8;
  // Edges that go down add and edges that go up subtract, so the two sides of a region cancel. The
  // sign has to be taken before the ends are swapped.
  const float change = (from.y < to.y ? 1.0f : -1.0f) / kLines;
  if (from.y > to.y) std::swap(from, to);
  const auto firstLineBelow = [&](float y) {
    return std::clamp(static_cast<int>(std::ceil(y * kLines - 0.5f)), top_ * kLines, bottom_ * kLines);
  };
  for (int line = firstLineBelow(from.y), end = firstLineBelow(to.y); line < end; ++line) {
    const float y = (static_cast<float>(line) + 0.5f) / kLines;
    // An edge left of the box still has to change the cover of the whole row, so it counts at the
    // first column. One beyond the right side can be dropped.
    const float x = std::max(Mix(from.x, to.x, (y - from.y) / (to.y - from.y)), static_cast<float>(left_));
    const int column = static_cast<int>(x);
    // An edge at x 10.25 gives 0.75 of its change to column 10 and the rest to column 11, so that
    // column 10 ends up three quarters covered.
    const float past = x - static_cast<float>(column);
    if (column < right_) cover_[Index(column, line / kLines)] += change * (1 - past);
    if (column + 1 < right_) cover_[Index(column + 1, line / kLines)] += change * past;
  }
}

// Needs at least one corner. Parts that overlap in the same direction stay filled, while loops in
// opposite directions cut holes in each other.
Shape Shape::Polygon(const Path& corners) {
  const auto [left, right] = std::ranges::minmax(corners, {}, &Vec2::x);
  const auto [top, bottom] = std::ranges::minmax(corners, {}, &Vec2::y);
  Shape shape(static_cast<int>(left.x), static_cast<int>(top.y), static_cast<int>(right.x) + 1,
              static_cast<int>(bottom.y) + 1);
  for (std::size_t i = 0; i < corners.size(); ++i)
    shape.AddEdge(corners[i], corners[(i + 1) % corners.size()]);
  for (int y = shape.top_; y < shape.bottom_; ++y) {
    float winding = 0;
    for (int x = shape.left_; x < shape.right_; ++x) {
      float& cover = shape.cover_[shape.Index(x, y)];
      // The cell holds a change until it is read here, and the cover afterwards. The absolute
      // value makes the direction of the outline irrelevant.
      winding += cover;
      cover = std::min(std::abs(winding), 1.0f);
    }
  }
  return shape;
}

Shape Shape::Box(Rect box) {
  return Polygon({box.origin(), {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}});
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii, float degrees) {
  const Transform place =
      Transform::Translation(centre) * Transform::Rotation(degrees) * Transform::Scaling(radii);
  // Larger ellipses get more corners, so that they stay round: a disc of radius 40 has 66.
  const int count = 10 + static_cast<int>(Length(radii));
  Path corners;
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    corners.push_back(place.Map(Vec2{std::cos(angle), std::sin(angle)}));
  }
  return Polygon(corners);
}

Shape Shape::Below(const Skyline& skyline, float bottom) {
  Path corners{{kWidth, bottom}, {0, bottom}};
  // Takes the skyline at every whole x. Where it dips under `bottom` it is held there, or the
  // outline would cross itself and fill the wrong side.
  for (float x = 0; x <= kWidth; ++x) corners.push_back({x, std::min(skyline(x), bottom)});
  return Polygon(corners);
}

// The points must include two different ones, as `t` divides by the index of the last sample.
Shape Shape::Stroke(const Path& points, float start, float middle, float end) {
  const Path spine = Smooth(points);
  const std::size_t last = spine.size() - 1;
  Path outline(2 * spine.size());
  for (std::size_t i = 0; i <= last; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(last);
    // A parabola through the three widths: 23, 7.5 and 5 give 14 - 6.5 = 7.5 halfway. It can dip
    // below zero between them, which would swap the two sides.
    const float width = std::max(Mix(start, end, t) + (2 * middle - start - end) * 2 * t * (1 - t), 0.0f);
    const Vec2 along = spine[std::min(i + 1, last)] - spine[i > 0 ? i - 1 : 0];
    const Vec2 aside = Vec2{-along.y, along.x} * (width / 2 / std::max(Length(along), 1e-4f));
    outline[i] = spine[i] + aside;
    // One side is stored forwards and the other backwards from the end, so that the outline is a
    // single loop.
    outline[outline.size() - 1 - i] = spine[i] - aside;
  }
  return Polygon(outline);
}

Shape Shape::Blurred(int radius) const {
  // Two passes spread the cover by twice the radius, and one more pixel keeps the border blank,
  // since `BlurGrid` extends border values outwards. At the picture's own edge there is no margin,
  // so a shape that touches it does not fade there.
  const int margin = 2 * radius + 1;
  Shape soft(left_ - margin, top_ - margin, right_ + margin, bottom_ + margin);
  ForEach([&](int x, int y, float cover) { soft.cover_[soft.Index(x, y)] = cover; });
  BlurGrid(soft.cover_, soft.right_ - soft.left_, radius);
  return soft;
}

Shape Shape::Within(const Shape& other) const {
  Shape both(left_, top_, right_, bottom_);
  ForEach([&](int x, int y, float cover) { both.cover_[Index(x, y)] = cover * other.at(x, y); });
  return both;
}

// Looks up the blurred shape a step towards the light: where that is still inside, the pixel stays
// dark, and where it falls outside, it is lit. The step is cut to whole pixels.
Shape Shape::Rim(Vec2 towards, int softness) const {
  const Shape shadow = Blurred(softness);
  Shape rim(left_, top_, right_, bottom_);
  ForEach([&](int x, int y, float cover) {
    // Clamped to the picture, so that a shape cut off by the picture's edge gets no false rim
    // along it.
    const float shaded = shadow.at(std::clamp(x + static_cast<int>(towards.x), 0, kWidth - 1),
                                   std::clamp(y + static_cast<int>(towards.y), 0, kHeight - 1));
    rim.cover_[Index(x, y)] = cover * (1 - shaded);
  });
  return rim;
}

}  // namespace velmix::painting
