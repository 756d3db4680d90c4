/*
 * Paints on a grid of floating-point colours that the canvas owns. A paint is a function asked for
 * its ink at a pixel's centre; Fill and Light weigh that ink by the shape's cover and the ink's
 * alpha, then mix it in or screen it on. Calls work on what earlier ones left, so their order
 * matters, above all for Defocus and Reflect, which rework pixels already there. Finish reads the
 * grid without changing it and returns a new bitmap.
 */
#include "server/generator/looks/painting/canvas.h"

#include <cmath>

namespace velmix::painting {
namespace {

Vec2 CentreOf(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

// The product 1 - (1 - under)(1 - light), multiplied out: 0.5 lit by 0.5 gives 0.75, and values
// within 0 to 1 stay there.
Rgb Screen(Rgb under, Rgb light) { return under + light - under * light; }

}  // namespace

Ink Blend(Ink from, Ink to, float amount) {
  return {Mix(from.colour, to.colour, amount), Mix(from.alpha, to.alpha, amount)};
}

// Needs two stops or more, and a gap between neighbours, since it divides by that gap. Positions
// past either end get the end's ink, as t is clamped.
Ink Sample(const Ramp& ramp, float position) {
  std::size_t i = 1;
  while (i + 1 < ramp.size() && position > ramp[i].position) ++i;
  const Stop &from = ramp[i - 1], &to = ramp[i];
  const float t = std::clamp((position - from.position) / (to.position - from.position), 0.0f, 1.0f);
  return Blend(from.ink, to.ink,
               Mix(t, SmoothStep(0, 1, t), 0.35f));  // the eye finds the kinks of straight ramps
}

Paint Vertical(Ramp ramp) {
  return [stops = std::move(ramp)](Vec2 p) { return Sample(stops, p.y); };
}

Paint Horizontal(Ramp ramp) {
  return [stops = std::move(ramp)](Vec2 p) { return Sample(stops, p.x); };
}

Paint Radial(Vec2 centre, Ramp ramp) {
  return [centre, stops = std::move(ramp)](Vec2 p) { return Sample(stops, Length(p - centre)); };
}

Paint Mottled(Paint paint, Vec2 size, float strength) {
  return [size, strength, plain = std::move(paint)](Vec2 p) {
    const Ink ink = plain.at(p);
    return Ink(ink.colour * (1 + strength * (2 * FractalNoise(p.x / size.x, p.y / size.y, 4) - 1)),
               ink.alpha);
  };
}

Vec2 Dice::Around(Vec2 centre, Vec2 radii) {
  // The square root evens the spread by area: a quarter of the points land within half the radius,
  // where a plain draw would put half of them.
  const float distance = std::sqrt((*this)());
  return centre + Heading((*this)(0, 360), distance) * radii;
}

Vec2 Heading(float degrees, float length) { return Transform::Rotation(degrees).Map(Vec2{length, 0}); }

Transform Place(Vec2 at, float scale, float degrees) {
  return Transform::Translation(at) * Transform::Rotation(degrees) * Transform::Scaling({scale, scale});
}

Canvas::Canvas(const Paint& ground) { Fill(Shape::Everywhere(), ground); }

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  shape.ForEach([&](int x, int y, float cover) {
    const Ink ink = paint.at(CentreOf(x, y));
    at(x, y) = Mix(at(x, y), ink.colour, cover * ink.alpha);
  });
}

void Canvas::Light(const Shape& shape, const Paint& paint) {
  shape.ForEach([&](int x, int y, float cover) {
    const Ink ink = paint.at(CentreOf(x, y));
    at(x, y) = Screen(at(x, y), ink.colour * (cover * ink.alpha));
  });
}

void Canvas::Glow(Vec2 centre, Vec2 radii, Ink ink) {
  Light(Shape::Ellipse(centre, radii), [&](Vec2 p) {
    // Falls from 1 at the centre to 0 at the rim. Halfway out it is 0.5, which leaves 0.25 * 0.55,
    // or about 0.14, of the ink's alpha.
    const float near = std::max(1 - Length((p - centre) * Vec2{1 / radii.x, 1 / radii.y}), 0.0f);
    return Ink(ink.colour, ink.alpha * near * near * (0.4f + 0.6f * near * near));
  });
}

void Canvas::Defocus(int radius) { BlurGrid(pixels_, kWidth, radius); }

// Needs a shore of at least 1. Rows above the shore are read and rows from it down are written, so
// no pixel mirrors one that is already water.
void Canvas::Reflect(int shore, float choppiness, const Paint& tint) {
  constexpr int kTaps = 8;
  for (int y = shore; y < kHeight; ++y) {
    const auto depth = static_cast<float>(y - shore);
    // The 40 keeps this above zero at the shore, where the logarithm below would otherwise have no
    // finite value.
    const float nearness = (depth + 40) / 300;
    for (int x = 0; x < kWidth; ++x) {
      const Vec2 p = CentreOf(x, y);
      // The logarithm packs ripples together near the shore: a row there moves 46 / 40 = 1.15
      // through the noise, and one 260 rows down about 0.15.
      const float wave =
          FractalNoise((p.x - kWidth / 2.0f) / (110 * nearness + 20), 46 * std::log(nearness), 3) - 0.5f;
      const float swing = choppiness * nearness;
      const int column = std::clamp(x + static_cast<int>(wave * swing * 1.5f), 0, kWidth - 1);
      Rgb sum;
      for (int tap = 0; tap < kTaps; ++tap) {
        const float rise = depth + swing * (2.5f * wave + static_cast<float>(tap) / kTaps - 0.5f);
        sum = sum + at(column, std::clamp(shore - 1 - static_cast<int>(rise), 0, shore - 1));
      }
      const Ink water = tint.at(p);
      at(x, y) = Mix(sum * (1.0f / kTaps), water.colour, water.alpha * (1 + 0.6f * wave));
    }
  }
}

Bitmap Canvas::Finish() const {
  std::vector<Rgb> bloom = pixels_;
  // Colours with a luma up to 0.55 turn black here, so just the bright parts spread when blurred.
  for (Rgb& colour : bloom) colour = colour * SmoothStep(0.55f, 1, Luma(colour));
  BlurGrid(bloom, kWidth, 14);

  Bitmap picture({kWidth, kHeight});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float fromCentre = Length(CentreOf(x - kWidth / 2, y - kHeight / 2));
      const Rgb lit = Screen(pixels_[y * kWidth + x], bloom[y * kWidth + x] * 0.16f);
      // The difference of two noises is as often negative as positive, so grain leaves the average
      // brightness alone.
      const float grain = (WhiteNoise(x, y, 1) - WhiteNoise(x, y, 2)) * 0.018f;
      picture.at(x, y) = ToPixel(lit * (1 - 0.13f * SmoothStep(380, 850, fromCentre)) + Rgb::Grey(grain));
    }
  }
  return picture;
}

}  // namespace velmix::painting
