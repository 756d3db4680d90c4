/*
 * Samples a colour function into a strip, and tells by its shape whether a picture can be read as
 * one.
 */
#include "engine/color/lut_strip.h"

namespace velmix {

bool IsLutStrip(const Bitmap& picture) {
  return picture.height() >= 2 && picture.width() == picture.height() * picture.height();
}

// `points` must be at least 2, since levels are divided by `points - 1`. With 18, index 17 gives
// exactly 1.
Bitmap BakeLutStrip(int points, const std::function<Rgb(Rgb)>& transform) {
  Bitmap strip({points * points, points});
  const auto level = [points](int index) {
    return static_cast<float>(index) / static_cast<float>(points - 1);
  };
  for (int g = 0; g < points; ++g) {
    for (int b = 0; b < points; ++b) {
      for (int r = 0; r < points; ++r) {
        strip.at(r + b * points, g) = ToPixel(transform({level(r), level(g), level(b)}));
      }
    }
  }
  return strip;
}

const SharedBitmap& NeutralLutStrip() {
  static const SharedBitmap strip = Share(BakeLutStrip(2, [](Rgb colour) { return colour; }));
  return strip;
}

}  // namespace velmix
