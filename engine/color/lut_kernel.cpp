/*
 * Grades every pixel on its own: it finds the cell of the strip that the colour falls in, blends
 * the cell's eight corners along red, then green, then blue, and mixes the result into the
 * original colour by the contribution.
 */
#include "engine/color/lut_kernel.h"

#include <algorithm>

#include "engine/color/rgb.h"

namespace velmix {
namespace {

/// Where a level falls on one axis: the lattice point below it, and how far it is towards the next.
struct Position {
  int index;
  float fraction;
};

Position Locate(int level, int points) {
  const int scaled = level * (points - 1);
  // The cap keeps level 255 inside the last cell. With 18 points it scales to 17, which becomes
  // index 16 with fraction 1, so `index + 1` is still a lattice point.
  const int index = std::min(scaled / 255, points - 2);
  return {index, static_cast<float>(scaled - index * 255) / 255};
}

Rgb LookUp(const Lut& lut, Rgba pixel) {
  const int points = lut.strip.height();
  const Position r = Locate(pixel.r, points);
  const Position g = Locate(pixel.g, points);
  const Position b = Locate(pixel.b, points);
  const auto alongRed = [&](int green, int blue) {
    const Rgba* pair = lut.strip.row(lut.greenFromTop ? green : points - 1 - green) + blue * points + r.index;
    return Mix(ToRgb(pair[0]), ToRgb(pair[1]), r.fraction);
  };
  const auto inSlice = [&](int blue) {
    return Mix(alongRed(g.index, blue), alongRed(g.index + 1, blue), g.fraction);
  };
  return Mix(inSlice(b.index), inSlice(b.index + 1), b.fraction);
}

class Reference final : public LutKernel {
 public:
  void Grade(const Lut& lut, std::span<const Rgba> in, Rgba* out) const override {
    for (const Rgba pixel : in) {
      Rgba graded = ToPixel(Mix(ToRgb(pixel), LookUp(lut, pixel), lut.contribution));
      // `ToPixel` made the pixel opaque.
      graded.a = pixel.a;
      *out++ = graded;
    }
  }
};

}  // namespace

const LutKernel& ReferenceLutKernel() {
  static const Reference kernel;
  return kernel;
}

}  // namespace velmix
