#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace velmix::painting {

/// Every picture is painted at this size, and all coordinates are its pixels.
inline constexpr int kWidth = 1200, kHeight = 900;

using Path = std::vector<Vec2>;
/// The y of a ridge or a shore at each x.
using Skyline = std::function<float(float x)>;

/// Reads "x,y x,y ...". A point that is given twice becomes a corner of a smoothed path.
Path Points(std::string_view text, const Transform& place = {});
/// A curve through the points.
Path Smooth(const Path& points, bool closed = false);

/// An anti-aliased region of the picture: how much of each pixel it covers.
class Shape {
 public:
  static Shape Everywhere();
  static Shape Polygon(const Path& corners);
  /// Bounded by a closed curve through the points.
  static Shape Blob(const Path& points) { return Polygon(Smooth(points, true)); }
  static Shape Box(Rect box);
  static Shape Ellipse(Vec2 centre, Vec2 radii, float degrees = 0);
  static Shape Disc(Vec2 centre, float radius) { return Ellipse(centre, {radius, radius}); }
  static Shape Below(const Skyline& skyline, float bottom = kHeight);
  /// A brush stroke along a curve through the points, with its width at the start, middle and end.
  static Shape Stroke(const Path& points, float start, float middle, float end);

  Shape Blurred(int radius) const;
  Shape Within(const Shape& other) const;
  /// The band along the edges that face a light which lies in this direction, as deep as `towards` is long.
  Shape Rim(Vec2 towards, int softness) const;

  float at(int x, int y) const {
    return x >= left_ && x < right_ && y >= top_ && y < bottom_ ? cover_[Index(x, y)] : 0;
  }

  /// Calls `visit(x, y, cover)` for the pixels that it touches.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (int y = top_; y < bottom_; ++y) {
      for (int x = left_; x < right_; ++x) {
        if (const float cover = cover_[Index(x, y)]; cover > 0.002f) visit(x, y, cover);
      }
    }
  }

 private:
  /// Empty, with room for the part of this box that lies in the picture.
  Shape(int left, int top, int right, int bottom);

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - top_) * (right_ - left_) + (x - left_);
  }
  void AddEdge(Vec2 from, Vec2 to);

  int left_, top_, right_, bottom_;
  std::vector<float> cover_;
};

/// Blurs a grid of values in place. The values at its edges count as going on for ever.
template <typename T>
void BlurGrid(std::vector<T>& grid, int width, int radius) {
  if (grid.empty()) return;
  const int height = static_cast<int>(grid.size()) / width;
  const float share = 1.0f / static_cast<float>(2 * radius + 1);
  std::vector<T> line;
  const auto average = [&](T* first, std::ptrdiff_t stride, int count) {
    line.assign(radius, *first);
    for (int i = 0; i < count; ++i) line.push_back(first[i * stride]);
    line.resize(count + 2 * radius + 1, first[(count - 1) * stride]);
    T sum{};
    for (int i = 0; i < 2 * radius; ++i) sum = sum + line[i];
    for (int i = 0; i < count; ++i) {
      sum = sum + line[i + 2 * radius];
      first[i * stride] = sum * share;
      sum = sum - line[i];
    }
  };
  for (int pass = 0; pass < 2; ++pass) {  // one pass would leave the edges of its box
    for (int y = 0; y < height; ++y) average(&grid[y * width], 1, width);
    for (int x = 0; x < width; ++x) average(&grid[x], width, height);
  }
}

}  // namespace velmix::painting
