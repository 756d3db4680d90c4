/*
 * Builds ridge lines as functions from x to y, and paints rock and snow beneath them. y grows
 * downwards, so a smaller value is a higher ridge. PaintMountains calls the ridge several times
 * for a pixel and derives slope, relief, light and snow from it.
 */
#include "server/generator/looks/painting/land.h"

#include <cmath>

namespace velmix::painting {
namespace {

// Needs at least two points in rising x. The search leaves out the first and last points, so an x
// beyond either end uses the nearest segment and `next[-1]` stays valid.
Skyline Through(Path points) {
  return [path = std::move(points)](float x) {
    const auto next = std::ranges::upper_bound(path.begin() + 1, path.end() - 1, x, {}, &Vec2::x);
    const Vec2 from = next[-1], to = *next;
    return Mix(from.y, to.y, (x - from.x) / (to.x - from.x));
  };
}

/// Sharp crests between rounded hollows, as weather leaves rock.
float Crests(Vec2 p) {
  // The absolute value puts a sharp crease where the noise crosses 0.5, and the minus sign turns
  // it into a crest. Heights are 0 at most.
  float height = 0, weight = 1;
  for (int octave = 0; octave < 5; ++octave, weight *= 0.46f) {
    height -= weight * std::abs(SmoothNoise(p.x, p.y, octave) - 0.5f);
    // Turns the point and about doubles its scale, so the octaves' grids do not line up.
    p = {1.8f * p.x - 0.9f * p.y, 0.9f * p.x + 1.8f * p.y};
  }
  return height;
}

}  // namespace

Skyline Hills(float y, float height, float wavelength, int octaves, int seed) {
  return [=](float x) { return y + height * (2 * FractalNoise(x / wavelength, 0.37f, octaves, seed) - 1); };
}

Skyline Slope(std::string_view points) { return Through(Smooth(Points(points))); }

Skyline Crags(std::string_view points, float roughness) {
  return [straight = Through(Points(points)), rough = Hills(0, roughness, 46, 4, 7)](float x) {
    return straight(x) + rough(x);
  };
}

void PaintMountains(Canvas& canvas, const Skyline& ridge, float bottom, const Mountainside& side) {
  canvas.Fill(Shape::Below(ridge, bottom), [&](Vec2 p) {
    // A point faces the way the ridge above it does. Looking up along a wandering line turns that into spurs.
    const float depth = p.y - ridge(p.x);
    const float above =
        p.x + (FractalNoise(p.x / 190, p.y / 130, 6, 3) - 0.58f) * std::min(depth * 1.3f, 190.0f);
    // Positive where the ridge climbs to the right and so faces the light: a climb of 13 between
    // the two samples gives 0.5.
    const float facing = std::clamp((ridge(above - 24) - ridge(above + 24)) / 26, -1.0f, 1.0f);
    const Vec2 onRock{(p.x + facing * depth * 0.1f) / 80, p.y / 135};
    const float crest = Crests(onRock);
    const float relief = (Crests(onRock + Vec2{0.03f, 0.008f}) - crest) * 24;

    const float light = 0.8f * SmoothStep(-0.25f, 0.45f, 0.68f * facing + 0.8f * relief) +
                        0.2f * SmoothStep(-1.5f, 1.5f, relief);
    // Rock crests lose their snow first: a crest of 0 moves the limit up by 132, while hollows at
    // -0.4 leave it in place.
    const float snow =
        SmoothStep(-10, 10, side.snowLine - p.y - 330 * (crest + 0.4f) - 70 * (std::abs(relief) - 0.5f));
    const Ink ground =
        Blend(Blend(side.shadedRock, side.litRock, light), Blend(side.shadedSnow, side.litSnow, light), snow);
    const Ink haze = side.haze.at(p);
    // Haze is mixed into the colour and the ink stays opaque, so nothing behind the mountains
    // shows through.
    return Ink(Mix(ground.colour, haze.colour, haze.alpha));
  });
}

}  // namespace velmix::painting
