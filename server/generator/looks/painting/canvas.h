#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/color/rgb.h"
#include "engine/image/noise.h"
#include "server/generator/looks/painting/shape.h"

namespace velmix::painting {

/// A colour, given as 0xRRGGBB or as `Rgb`, and how opaque it is.
struct Ink {
  Ink(Rgb rgb, float opacity = 1) : colour(rgb), alpha(opacity) {}
  Ink(int hex, float opacity = 1) : Ink(Rgb::Hex(hex), opacity) {}

  Rgb colour;
  float alpha;
};

Ink Blend(Ink from, Ink to, float amount);

/// The ink at each point: one ink, a gradient, or any function.
class Paint {
 public:
  Paint(Ink ink) : shader_([ink](Vec2) { return ink; }) {}
  Paint(int hex, float opacity = 1) : Paint(Ink(hex, opacity)) {}
  template <std::invocable<Vec2> Shader>
  Paint(Shader shader) : shader_(std::move(shader)) {}

  Ink at(Vec2 point) const { return shader_(point); }

 private:
  std::function<Ink(Vec2)> shader_;
};

struct Stop {
  float position;
  Ink ink;
};
using Ramp = std::vector<Stop>;

/// The ink at `position`, from stops in rising order.
Ink Sample(const Ramp& ramp, float position);
/// Gradients whose stops are at a y, at an x, and at a distance from the centre.
Paint Vertical(Ramp ramp);
Paint Horizontal(Ramp ramp);
Paint Radial(Vec2 centre, Ramp ramp);
/// Lightens and darkens `paint` by up to `strength`, in patches of about `size`.
Paint Mottled(Paint paint, Vec2 size, float strength);

/// The same numbers in every build. Draw at most one in the arguments of a call, whose order is unspecified;
/// within braces it is left to right.
class Dice {
 public:
  explicit Dice(int seed) : seed_(seed) {}

  float operator()(float from = 0, float to = 1) { return Mix(from, to, WhiteNoise(count_++, 0, seed_)); }
  Vec2 In(Rect box) { return {(*this)(box.x, box.right()), (*this)(box.y, box.bottom())}; }
  /// Evenly within the ellipse.
  Vec2 Around(Vec2 centre, Vec2 radii);

 private:
  int seed_;
  int count_ = 0;
};

/// A vector of this length, turned clockwise from pointing right.
Vec2 Heading(float degrees, float length = 1);
/// Scales, turns clockwise, and moves the origin to `at`.
Transform Place(Vec2 at, float scale, float degrees = 0);

/// A picture in the making, painted from back to front.
class Canvas {
 public:
  explicit Canvas(const Paint& ground);

  void Fill(const Shape& shape, const Paint& paint);
  /// Adds light: it only brightens, and never clips.
  void Light(const Shape& shape, const Paint& paint);
  /// A halo that is gone at `radii`.
  void Glow(Vec2 centre, Vec2 radii, Ink ink);
  /// Puts all that is there so far out of focus.
  void Defocus(int radius);
  /// Makes all below `shore` water that mirrors what is above, with `tint` over it.
  void Reflect(int shore, float choppiness, const Paint& tint);

  /// With a little bloom, a vignette and fine grain, which also keeps gradients from banding.
  Bitmap Finish() const;

 private:
  Rgb& at(int x, int y) { return pixels_[y * kWidth + x]; }

  std::vector<Rgb> pixels_ = std::vector<Rgb>(std::size_t{kWidth} * kHeight);
};

}  // namespace velmix::painting
