#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/image/bitmap.h"

namespace velmix {

/// A colour to calculate with: sRGB-encoded, 0 to 1 for what a display shows, and free to leave that range on
/// the way.
struct Rgb {
  float r = 0, g = 0, b = 0;

  static constexpr Rgb Grey(float level) { return {level, level, level}; }
  static constexpr Rgb Hex(std::uint32_t rgb) {
    const Color colour = Color::Hex(rgb);
    return {colour.r, colour.g, colour.b};
  }

  friend constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
  friend constexpr Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
  friend constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
  friend constexpr Rgb operator*(Rgb a, float factor) { return {a.r * factor, a.g * factor, a.b * factor}; }
};

/// `from` at 0, `to` at 1.
template <typename T>
constexpr T Mix(T from, T to, float amount) {
  return from + (to - from) * amount;
}

/// 0 up to `from`, 1 beyond `to`, and an S between. `from` may be the greater.
constexpr float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// By the weights of BT.709.
constexpr float Luma(Rgb colour) { return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b; }

/// The nearest opaque pixel.
inline Rgba ToPixel(Rgb colour) {
  const auto level = [](float value) {
    return static_cast<std::uint8_t>((static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 510) + 1) / 2);
  };
  return {level(colour.r), level(colour.g), level(colour.b), 255};
}

constexpr Rgb ToRgb(Rgba pixel) {
  return Rgb{static_cast<float>(pixel.r), static_cast<float>(pixel.g), static_cast<float>(pixel.b)} *
         (1.0f / 255);
}

}  // namespace velmix
