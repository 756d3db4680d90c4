#pragma once

#include <cstdint>

// Coordinates grow to the right and downwards. Screens are measured in points, pictures in pixels.

namespace velmix {

struct Vec2 {
  float x = 0, y = 0;

  friend bool operator==(Vec2, Vec2) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float factor) { return {a.x * factor, a.y * factor}; }
};

float Length(Vec2 vector);

/// A picture's size in pixels.
struct Size {
  int width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  /// Width over height; 1 for an empty size.
  float aspect() const { return empty() ? 1 : static_cast<float>(width) / static_cast<float>(height); }
  friend bool operator==(Size, Size) = default;
};

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
  static constexpr Insets Sides(float x, float y = 0) { return {x, y, x, y}; }
  constexpr Vec2 total() const { return {left + right, top + bottom}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect Of(Vec2 origin, Vec2 size) { return {origin.x, origin.y, size.x, size.y}; }
  static constexpr Rect Around(Vec2 centre, Vec2 size) { return Of(centre - size * 0.5f, size); }

  Vec2 origin() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return {x + width / 2, y + height / 2}; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool empty() const { return !(width > 0 && height > 0); }
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
  }
  Rect Inset(Insets by) const { return Of({x + by.left, y + by.top}, size() - by.total()); }
  Rect Intersect(const Rect& other) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform Translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
  static Transform Scaling(Vec2 by) { return {by.x, 0, 0, by.y, 0, 0}; }
  /// Clockwise on the screen.
  static Transform Rotation(float degrees);

  Vec2 Map(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  /// The upright box around the mapped rectangle.
  Rect Map(const Rect& rect) const;
  /// A map that collapses the plane has no inverse, and gives one that maps every point far away.
  Transform Inverse() const;

  /// `outer * inner` applies `inner` first.
  friend Transform operator*(const Transform& outer, const Transform& inner);
  friend bool operator==(const Transform&, const Transform&) = default;
};

/// sRGB with straight alpha, each channel from 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
            static_cast<float>(rgb & 255) / 255, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
inline constexpr Color kBlack = Color::Hex(0x000000);
inline constexpr Color kTransparent{};

}  // namespace velmix
