/*
 * Paints trees, leaves, grass and blossoms out of many small shapes laid over one another. The
 * methods take their variety from dice, mostly the caller's, so the order of the calls and of the
 * draws within them decides the picture. Dark or distant parts go down first and lighter or nearer
 * ones cover them. Leaves and fronds take their direction from the smoothed curve of their twig or
 * rib.
 */
#include "server/generator/looks/painting/plants.h"

#include <cmath>

namespace velmix::painting {
namespace {

/// The way that a curve runs at one of its points, in degrees.
float Bearing(const Path& curve, std::size_t i) {
  // Needs i to be at least 1, as it looks back to the point before.
  const Vec2 along = curve[i] - curve[i - 1];
  return std::atan2(along.y, along.x) * 57.3f;
}

void PaintLeaf(Canvas& canvas, const Transform& place, float light, const Ramp& greens) {
  // In leaf units: the stalk is at the origin and the tip at x = 1. Built once and shared by all
  // leaves, which map it through `place`.
  static const Path outline =
      Smooth(Points("0,0 0,0 .2,-.16 .5,-.2 .8,-.09 1,.05 1,.05 .75,.15 .45,.2 .18,.14"), true);
  Path placed;
  for (const Vec2 point : outline) placed.push_back(place.Map(point));
  const Transform onLeaf = place.Inverse();
  canvas.Fill(Shape::Polygon(placed), [&](Vec2 p) {
    const Vec2 at = onLeaf.Map(p);
    // Signed distance from a slightly bent midrib, which at x = 0.35 lies at y = -0.02. Negative
    // values are on one half of the blade and positive ones on the other.
    const float offRib = at.y - 0.17f * at.x * (at.x - 0.7f);
    // Runs from 0.5 to -0.5 across the rib, so one half is lighter than the other by 0.17 of the
    // ramp, as if folded.
    const float fold = SmoothStep(0.012f, -0.012f, offRib) - 0.5f;
    // The absolute distance makes the veins slant alike on both sides of the rib.
    const float veins = SmoothStep(0.8f, 1, std::sin((at.x - 1.1f * std::abs(offRib)) * 48));
    return Sample(greens, light + 0.17f * fold + 0.26f * (at.x - 0.5f) + 0.035f * veins +
                              0.14f * SmoothStep(0.014f, 0, std::abs(offRib)));
  });
}

}  // namespace

Shape Pine(Vec2 foot, float height, Dice& dice) {
  // Taller trees get more tiers, but not in proportion: a height of 100 gives 18 and one of 400
  // gives 31.
  const int tiers = 5 + static_cast<int>(std::sqrt(height) * 1.3f);
  const float spread = height * dice(0.16f, 0.22f), step = 0.9f * height / static_cast<float>(tiers);
  Path outline;
  for (const float side : {-1.0f, 1.0f}) {
    Path half{{foot.x, foot.y - height}};
    for (int tier = 1; tier <= tiers; ++tier) {
      const float down = static_cast<float>(tier) / static_cast<float>(tiers);
      const float reach = side * spread * (0.06f + down) * dice(0.6f, 1.1f);
      const float y = foot.y - height * (1 - 0.9f * down) + step * dice(-0.25f, 0.25f);
      // A bough sweeps down and out, and is ragged on its way back.
      for (const Vec2 point : {Vec2{0.62f, -0.22f},
                               {1, -0.1f},
                               {0.84f, 0.12f},
                               {0.88f, 0.3f},
                               {0.66f, 0.22f},
                               {0.62f, 0.48f},
                               {0.3f, 0.2f}}) {
        half.push_back({foot.x + reach * point.x, y + step * point.y});
      }
    }
    // The trunk is 1.2 percent of the height to either side, and ends 2 below the foot.
    half.push_back({foot.x + side * height * 0.012f, half.back().y});
    half.push_back({half.back().x, foot.y + 2});
    // Both halves are built from the top down. Reversing the left one makes the outline run up one
    // side and down the other without crossing itself; on the first pass there is nothing to
    // reverse.
    std::ranges::reverse(outline);
    outline.insert(outline.end(), half.begin(), half.end());
  }
  return Shape::Polygon(outline);
}

void PaintPineWood(Canvas& canvas, const Skyline& ground, float bottom, float height, int count,
                   const Paint& paint) {
  // Seeded with the count, so another count changes where the trees stand and not just how many
  // there are.
  Dice dice(count);
  canvas.Fill(Shape::Below(ground, bottom), paint);
  for (int i = 0; i < count; ++i) {
    const float x = dice(-20, kWidth + 20);
    // Here the ground line is below the painted area, so there is nothing to stand on.
    if (ground(x) > bottom) continue;
    const float tall = height * dice(0.5f, 1) * Mix(0.6f, 1.1f, SmoothNoise(x / 70, 0, count));
    // Sinks the foot by 14 percent of the tree's height so that no gap opens on a slope, but not
    // below `bottom`.
    canvas.Fill(Pine({x, std::min(ground(x) + tall * 0.14f, bottom)}, tall, dice), paint);
  }
}

void PaintFoliage(Canvas& canvas, Vec2 centre, Vec2 radii, float leafSize, const Ramp& greens, Dice& dice) {
  // A dark core inside the mass makes the gaps between leaves look deep.
  canvas.Fill(Shape::Ellipse(centre, radii * 0.7f), Sample(greens, 0.1f));
  // Scales with the area over the leaf size squared: radii of 100 and 50 with leaves of 10 give
  // 180.
  const int count = static_cast<int>(3.6f * radii.x * radii.y / (leafSize * leafSize));
  for (int i = 0; i < count; ++i) {
    const Vec2 from = dice.Around({}, {1, 1});
    const Vec2 leaf = centre + from * radii;
    // Neighbouring leaves share much the same value. It both brightens them and pushes them
    // outwards, so light tufts stand out and dark hollows sink in.
    const float clump = SmoothNoise(leaf.x / leafSize / 4, leaf.y / leafSize / 4) - 0.5f;
    const float light = 0.42f - 0.3f * from.x - 0.26f * from.y + 0.3f * clump + dice(-0.13f, 0.13f);
    canvas.Fill(
        Shape::Ellipse(leaf + from * (clump * leafSize * 3), {leafSize, leafSize * 0.55f}, dice(-90, 50)),
        Sample(greens, light));
  }
}

void PaintBough(Canvas& canvas, const Path& twig, float leafLength, const Ramp& greens, Dice& dice) {
  canvas.Fill(Shape::Stroke(twig, leafLength / 13, leafLength / 19, 2),
              Blend(Sample(greens, 0.1f), 0x3C2818, 0.5f));
  const Path curve = Smooth(twig);
  float side = 1, sinceLeaf = 0;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    sinceLeaf += Length(curve[i] - curve[i - 1]);
    const bool tip = i + 1 == curve.size();
    // Leaves are at least a fifth of their length apart, so leaves of 50 come every 10 or more.
    // The end of the twig gets one in any case.
    if (sinceLeaf < leafLength / 5 && !tip) continue;
    // The leaf at the tip carries on along the twig; the others turn 28 to 68 degrees away from
    // it.
    const float bearing = Bearing(curve, i) + (tip ? 0 : side * dice(28, 68));
    // A negative `side` also mirrors the leaf, so its curve and fold match the side it grows on.
    const Vec2 shape = Vec2{dice(0.75f, 1.15f), side * dice(0.7f, 1.05f)};
    PaintLeaf(canvas, Place(curve[i], leafLength, bearing) * Transform::Scaling(shape), dice(0.25f, 0.8f),
              greens);
    side = -side;
    sinceLeaf = 0;
  }
}

void PaintFrond(Canvas& canvas, const Path& rib, float width, const Ramp& greens, Dice& dice) {
  const Path curve = Smooth(rib);
  // Starting at 2 leaves a short bare stalk.
  for (std::size_t i = 2; i < curve.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(curve.size());
    // Leaflets measure about a third of the width at both ends of the rib, and the full width a
    // little before the middle.
    const float length = width * (0.3f + 0.7f * std::sin(3.1f * std::pow(t, 0.7f)));
    for (const float side : {-1.0f, 1.0f}) {
      // Leaflets stand out at about 68 degrees near the stalk and close to about 16 near the tip.
      const float bearing = Bearing(curve, i) + side * (Mix(68.0f, 16.0f, t * t) + dice(-4, 4));
      const Path leaflet{curve[i], curve[i] + Heading(bearing, length / 2),
                         curve[i] + Heading(bearing - side * 9, length) + Vec2{0, length / 10}};
      const float light = 0.45f + 0.12f * side + dice(-0.14f, 0.14f);
      canvas.Fill(
          Shape::Stroke(leaflet, width / 40, width / 11, 0),
          Radial(curve[i], {{0, Sample(greens, light - 0.2f)}, {length, Sample(greens, light + 0.3f)}}));
    }
  }
  // The rib goes on last and hides where the leaflets join.
  canvas.Fill(Shape::Stroke(rib, width / 22, width / 36, 1), Sample(greens, 0.6f));
}

void PaintGrass(Canvas& canvas, Rect roots, float height, int count, const Ramp& greens, Dice& dice) {
  for (int i = 0; i < count; ++i) {
    // Goes from 0 at the back to almost 1 at the front, so nearer blades are painted over farther
    // ones.
    const float near = static_cast<float>(i) / static_cast<float>(count);
    const Vec2 root{dice(roots.x, roots.right()), roots.y + roots.height * near};
    const float tall = height * Mix(0.45f, 1.0f, near) * dice(0.4f, 1), lean = tall * dice(-0.3f, 0.45f);
    const float light = dice(0.25f, 0.7f) + 0.4f * SmoothNoise(root.x / 120, root.y / 30) - 0.2f * near;
    const float width = 1 + tall / 34;
    // The middle point has taken 30 percent of the lean at 55 percent of the height, so the blade
    // bends more towards its tip.
    canvas.Fill(Shape::Stroke({root, root + Vec2{lean * 0.3f, -tall * 0.55f}, root + Vec2{lean, -tall}},
                              width, width * 0.8f, 0),
                Vertical({{root.y - tall, Sample(greens, light)}, {root.y, Sample(greens, light - 0.45f)}}));
  }
}

void PaintBlossom(Canvas& canvas, Vec2 centre, float radius, Ink heart, Ink throat, Ink petal, Dice& dice) {
  const float turn = dice(0, 72), tilt = dice(0.7f, 1);
  // Five petals, 72 degrees apart. Stopping at 359 and not 360 keeps rounding from adding a sixth.
  for (float angle = turn; angle < turn + 359; angle += 72) {
    const Shape shape = Shape::Ellipse(centre + Heading(angle, radius * 0.52f) * Vec2{1, tilt},
                                       Vec2{0.5f, 0.38f} * radius, angle + 15);
    // The shading starts beside the petal's axis and not on it, so one edge of the petal is darker
    // than the other.
    const Vec2 base = centre + Heading(angle - 50, radius * 0.2f);
    const Ramp tones = {{0, throat}, {0.85f, Blend(petal, throat, dice(0, 0.2f))}};
    canvas.Fill(shape, [&](Vec2 p) {
      // Noise over the angle about the centre draws veins that radiate, and the petal's own angle
      // gives each a different set.
      const float veins = SmoothNoise(std::atan2(p.y - centre.y, p.x - centre.x) * 13, angle) - 0.5f;
      return Sample(tones, Length(p - base) / radius + 0.2f * veins);
    });
  }
  // The stamens follow the petals, which would otherwise cover them, and tilt with the flower.
  for (int i = 0; i < 16; ++i) {
    const Vec2 anther = dice.Around(centre, Vec2{1, tilt} * (radius * 0.26f));
    canvas.Fill(Shape::Stroke({centre, anther}, radius / 30, radius / 40, radius / 50), heart);
    canvas.Fill(Shape::Disc(anther, radius / 26), heart);
  }
}

}  // namespace velmix::painting
