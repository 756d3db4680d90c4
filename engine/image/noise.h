#pragma once

#include <cstdint>

// Repeatable noise, for grain and for painting. The same arguments give the same value on every platform.

namespace velmix {

/// From 0 up to 1, with no likeness between neighbours.
constexpr float WhiteNoise(int x, int y, int seed = 0) {
  auto bits = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u +
              static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du;
  bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
  bits = (bits ^ bits >> 13) * 0x297A2D39u;
  return static_cast<float>((bits ^ bits >> 16) >> 8) / (1 << 24);
}

/// From 0 to 1, smooth, with features about one unit across.
float SmoothNoise(float x, float y, int seed = 0);

/// From 0 to 1, around 0.5: smooth noise with `octaves` layers of ever finer detail, as clouds and hills
/// have.
float FractalNoise(float x, float y, int octaves, int seed = 0);

}  // namespace velmix
