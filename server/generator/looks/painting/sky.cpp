/*
 * Paints the things that belong in the air: sun, stars, clouds, mist, birds and a balloon. Each
 * function lays its shapes on the canvas at once, so the order of the calls decides what covers
 * what. Where soft edges or texture are needed, a function works out an ink for each pixel from
 * noise in picture coordinates. Random choices come from dice made inside the function and seeded
 * from its arguments, so callers share no state with them.
 */
#include "server/generator/looks/painting/sky.h"

#include <cmath>

namespace velmix::painting {

void PaintSun(Canvas& canvas, Vec2 centre, float radius, Ink halo) {
  canvas.Glow(centre, {760, 520}, halo);
  canvas.Glow(centre, Vec2{4, 4} * radius, {0xFFF0C8, 0.9f});
  canvas.Fill(Shape::Disc(centre, radius).Blurred(1), 0xFFFAE8);
}

// The count is also the seed, so changing it moves the stars as well as adding some.
void PaintStars(Canvas& canvas, int count, float horizon) {
  Dice dice(count);
  for (int i = 0; i < count; ++i) {
    const Vec2 star = dice.In({0, 0, kWidth, horizon});
    // The high power keeps most stars small: a roll of 0.5 gives 0.008, and only rolls above about
    // 0.93 pass the 0.6 that earns a glow.
    const float size = std::pow(dice(), 7.0f);
    const float clear = SmoothStep(horizon, 0, star.y);
    canvas.Light(Shape::Disc(star, 0.7f + 1.2f * size), {0xF0F4FF, clear * dice(0.35f, 1)});
    if (size > 0.6f) canvas.Glow(star, {10, 10}, {0xB8D0FF, 0.6f * clear});
  }
}

void PaintCumulus(Canvas& canvas, Rect box, Ink lit, Ink shade) {
  // The left edge is the seed, so two clouds with the same `box.x` share their rolls.
  Dice dice(static_cast<int>(box.x));
  constexpr int kPuffs = 120;
  // Gives the cloud its flat, slightly soft base. The box reaches well past the other three sides,
  // so that it trims only the bottom.
  const Shape aboveBase =
      Shape::Box({box.x - 200, box.y - 100, box.width + 400, box.height + 100}).Blurred(7);
  // From the crown to the base, so that each puff's lit top stands out against the shade of the one behind.
  for (int i = 0; i < kPuffs; ++i) {
    const float low = static_cast<float>(i) / kPuffs;
    const float across = dice(-0.5f, 0.5f);
    // High in the middle and low at the flanks, with noise to break up the crown. It sets both how
    // high the early puffs sit and how big a puff is.
    const float tower =
        SmoothStep(0.56f, 0.08f, std::abs(across)) * Mix(0.5f, 1.0f, SmoothNoise(across * 5 + 9, box.y));
    const Vec2 centre{box.centre().x + across * box.width,
                      box.bottom() - box.height * (0.04f + tower * (1 - low))};
    const float radius = box.height * dice(0.1f, 0.24f) * (0.4f + 0.8f * tower);
    // The disc is wider than the puff because the billows push its edge outwards. With noise from
    // 0 to 1 they shift it by at most 0.35, and 1.5 - 0.35 = 1.15 is past the 1.125 at which even
    // the softest edge is clear.
    canvas.Fill(Shape::Disc(centre, radius * 1.5f).Within(aboveBase), [&](Vec2 p) {
      // Taken from the place in the picture and not in the puff, so that the texture runs on from
      // one puff to the next.
      const float billow = FractalNoise(p.x * 11 / box.height, p.y * 11 / box.height, 4) - 0.5f;
      const Vec2 from = (p - centre) * (1 / radius);
      const float sunward = -0.45f * from.x - 0.75f * from.y;
      const float light = 0.24f * sunward + 0.5f * billow + 1.05f - 0.75f * (p.y - box.y) / box.height -
                          0.45f * (p.x - box.centre().x) / box.width;
      const Ink ink = Blend(shade, lit, SmoothStep(0.15f, 1, light));
      // The side towards the sun gets a crisp edge and the far side a blurred one.
      const float softness = Mix(0.5f, 0.09f, SmoothStep(-0.5f, 0.4f, sunward));
      return Ink(ink.colour,
                 ink.alpha * SmoothStep(1 + softness / 4, 1 - softness, Length(from) + 0.7f * billow));
    });
  }
}

void PaintCloudDeck(Canvas& canvas, float horizon, float amount, const Paint& lit, const Paint& shade,
                    int seed) {
  const auto density = [&](Vec2 p) {
    // Grows towards the horizon, which squeezes the pattern there as if seen at a distance. The
    // 130 keeps the divisor above zero, also for the sample that is taken 9 pixels further down.
    const float distance = 900 / (horizon + 130 - p.y);
    return FractalNoise((p.x - 600) * distance / 620 + p.y / 500, distance * 3.1f, 6, seed) -
           Mix(0.75f, 0.35f, amount);
  };
  canvas.Fill(Shape::Box({0, 0, kWidth, horizon}), [&](Vec2 p) {
    const float here = density(p);
    if (here <= 0) return Ink(0, 0);
    // Cloud that thins out just below a pixel makes it brighter, which lights the lower edges.
    // Dense cloud is darker.
    const float light = 0.55f + 7 * (here - density(p + Vec2{0, 9})) - 2.4f * here;
    const Ink ink = Blend(shade.at(p), lit.at(p), SmoothStep(0, 1, light));
    return Ink(ink.colour, ink.alpha * SmoothStep(0, 0.13f, here) * SmoothStep(horizon, horizon - 120, p.y));
  });
}

void PaintMist(Canvas& canvas, float y, float thickness, Ink ink) {
  // The ink fades to nothing at exactly `thickness` above and below `y`, so the edges of this box
  // do not show.
  canvas.Fill(Shape::Box({0, y - thickness, kWidth, 2 * thickness}), [&](Vec2 p) {
    const float drift = FractalNoise(p.x / 300, p.y / thickness * 1.4f, 4, static_cast<int>(y));
    return Ink(ink.colour,
               ink.alpha * SmoothStep(thickness, 0, std::abs(p.y - y)) * SmoothStep(0.15f, 0.8f, drift));
  });
}

void PaintBirds(Canvas& canvas, Rect box, int count, Ink ink) {
  Dice dice(count);
  for (int i = 0; i < count; ++i) {
    const Vec2 at = dice.In(box);
    // The height of the wing tips in units of `size`. As y points down, a negative beat raises
    // them.
    const float size = dice(7, 15), beat = dice(-0.6f, 0.05f);
    const Transform place = Place(at, size, dice(-18, 18));
    for (const float side : {-1.0f, 1.0f}) {
      const Path wing{at, place.Map(Vec2{side * 0.42f, beat / 2 - 0.22f}), place.Map(Vec2{side, beat})};
      canvas.Fill(Shape::Stroke(wing, size / 5, size / 6, 0), ink);
    }
  }
}

void PaintBalloon(Canvas& canvas, Vec2 centre, float radius, const std::vector<Ink>& stripes, Ink haze) {
  // The haze is mixed into opaque colours. Painted with transparency instead, the overlapping
  // gores would show through each other.
  const auto hazy = [&](Rgb colour) { return Ink(Mix(colour, haze.colour, haze.alpha)); };
  const Transform place = Place(centre, radius / 100);
  // In units where the envelope's radius is 100. The ropes come before the envelope, which covers
  // their upper ends.
  for (const char* rope : {"-19,128 -11,156", "19,128 11,156", "-6,130 -4,156", "6,130 4,156"}) {
    canvas.Fill(Shape::Stroke(Points(rope, place), 0.8f, 0.8f, 0.8f), hazy(Rgb::Hex(0x3C2420)));
  }
  canvas.Fill(Shape::Polygon(Points("-13,154 13,154 11,173 -11,173", place)), hazy(Rgb::Hex(0x5C3422)));

  const auto shading = [&](Rgb cloth) {
    // The cloth is copied because it is a parameter that ends with the outer call. The rest is
    // held by reference, so the paint must not outlive this function.
    return [&, cloth](Vec2 p) {
      const float sunward = 1 - Length(p - place.Map(Vec2{-55, -35})) / (1.65f * radius);
      return hazy(Mix(cloth * Rgb{0.45f, 0.38f, 0.56f}, cloth * Rgb{1.06f, 1.03f, 0.96f},
                      SmoothStep(0, 0.85f, sunward)));
    };
  };
  // Each gore is painted out to the right edge, and the next one covers all but its share.
  constexpr int kGores = 11;
  const Path side = Smooth(Points("0,-100 42,-92 80,-62 100,-8 88,42 54,90 20,130"));
  for (int gore = 0; gore < kGores; ++gore) {
    // Runs from -1 at the left towards 1. With the cosine of the angle as x, the first gore is
    // 0.04 wide and the middle one 0.28, as on a round body. The gores have to be painted in this
    // order.
    const float seam = -Heading(180.0f * static_cast<float>(gore) / kGores).x;
    Path outline;
    for (const Vec2 point : side) outline.push_back(place.Map(point));
    // Goes back up along the seam, which is the same profile squeezed sideways, and so closes the
    // outline.
    for (auto point = side.rbegin(); point != side.rend(); ++point)
      outline.push_back(place.Map(Vec2{point->x * seam, point->y}));
    // There must be at least one stripe. Only its colour is used, not its alpha.
    canvas.Fill(Shape::Polygon(outline), shading(stripes[gore % stripes.size()].colour));
  }
  canvas.Glow(place.Map(Vec2{0, 134}), Vec2{0.3f, 0.36f} * radius, 0xFFB450);
}

}  // namespace velmix::painting
