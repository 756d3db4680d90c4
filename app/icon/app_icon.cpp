/*
 * Draws the app's icon by computing each pixel on its own. `AppIcon` turns a pixel into a point in
 * shares of the side, and `PixelAt` shades that point from its distances to the tile and the
 * discs, so the drawing is the same at any size.
 */
#include "app/icon/app_icon.h"

#include <algorithm>
#include <cmath>

#include "app/theme/theme.h"

namespace velmix {
namespace {

// Lengths are shares of the side, from the icon's middle.

struct Disc {
  Vec2 centre;
  Color light;
};

constexpr Disc kDiscs[] = {{{0, -0.125f}, theme::kAccent},
                           {{-0.13f, 0.105f}, Color::Hex(0xFF7A2E)},
                           {{0.13f, 0.105f}, Color::Hex(0x6A4DF5)}};
constexpr float kDiscRadius = 0.2f;
constexpr float kTileHalfSide = 0.46f;
constexpr float kTileRadius = 0.21f;

// Negative inside the tile, 0 on its edge. At (0.46, 0) the straight part ends at 0.25, which
// leaves 0.21 less the radius of 0.21, so 0.
float DistanceOutsideTile(Vec2 point) {
  const auto pastStraight = [](float at) {
    return std::max(0.f, std::abs(at) - (kTileHalfSide - kTileRadius));
  };
  return Length({pastStraight(point.x), pastStraight(point.y)}) - kTileRadius;
}

Rgba PixelAt(Vec2 point, float side) {
  // `outside * side` is a distance in pixels, so an edge fades over one pixel: 1 from half a pixel
  // inside, 0.5 on the edge, 0 from half a pixel outside.
  const auto coverage = [side](float outside) { return std::clamp(0.5f - outside * side, 0.f, 1.f); };
  const float grey = 0.11f - point.y * 0.1f;
  Color color{grey, grey, grey, coverage(DistanceOutsideTile(point))};
  for (const Disc& disc : kDiscs) {
    const float lit = coverage(Length(point - disc.centre) - kDiscRadius);
    for (const auto channel : {&Color::r, &Color::g, &Color::b}) {
      // Light closes a share of the gap to 1, so overlapping discs brighten towards white and a
      // channel can't pass 1, which keeps `level` within a byte.
      color.*channel += (1 - color.*channel) * disc.light.*channel * lit;
    }
  }
  const auto level = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255)); };
  return {level(color.r), level(color.g), level(color.b), level(color.a)};
}

}  // namespace

Bitmap AppIcon(int side) {
  Bitmap icon({side, side});
  const auto share = [side](int pixel) {
    // Takes the pixel's centre: with a side of 128, pixels 0 and 127 give about -0.496 and 0.496,
    // symmetric about the middle.
    return (static_cast<float>(pixel) + 0.5f) / static_cast<float>(side) - 0.5f;
  };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) icon.at(x, y) = PixelAt({share(x), share(y)}, static_cast<float>(side));
  }
  return icon;
}

}  // namespace velmix
