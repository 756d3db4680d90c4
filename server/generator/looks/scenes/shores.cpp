/*
 * Paints two evening scenes by the water, from the sky forward. Canvas::Reflect works on what has
 * been painted so far, and this fixes the order: in Lighthouse the cliff, the tower and the foam
 * come after it and aren't mirrored, while in CityAtNight it comes last and takes in the whole
 * town. PaintTower sets one fixed drawing in place by a transform. PaintTowers builds a random
 * row, and its three calls share one Dice, so a change to one row also alters the rows after it.
 */
#include <cmath>

#include "server/generator/looks/painting/land.h"
#include "server/generator/looks/painting/plants.h"
#include "server/generator/looks/painting/sky.h"
#include "server/generator/looks/scenes/scenes.h"

namespace velmix::painting {
namespace {

// The corners are in the tower's own coordinates, with the origin at its foot and y negative
// upwards.
void PaintTower(Canvas& canvas, const Transform& place) {
  const auto part = [&](std::string_view corners) { return Shape::Polygon(Points(corners, place)); };
  // Only the position is taken from `place`. The offsets are canvas pixels and don't grow with its
  // scale, so they suit a scale near 1.
  const auto rounded = [&](Ink lit, Ink shade) {
    return Horizontal({{place.tx - 26, lit}, {place.tx + 20, shade}});
  };
  canvas.Fill(part("30,6 30,-38 122,-38 122,6"),
              Horizontal({{place.tx + 30, 0x9C8CAC}, {place.tx + 130, 0xD8BCBC}}));
  canvas.Fill(part("24,-36 40,-64 96,-64 96,-76 105,-76 105,-64 112,-64 130,-36"), 0x7C2C38);
  const Shape tower = part("-36,8 -22,-200 22,-200 36,8");
  canvas.Fill(tower, rounded(0xFFF0D8, 0xA094B8));
  // The strokes reach 40 to each side, but the tower is only about 27 wide there at the upper
  // band. Clipping to the tower makes the bands follow its taper, and the raised middle point
  // makes them look wrapped around it.
  for (const char* band : {"-40,-36 0,-40 40,-36", "-40,-124 0,-129 40,-124"}) {
    canvas.Fill(Shape::Stroke(Points(band, place), 46, 46, 46).Within(tower), rounded(0xF45844, 0x782440));
  }
  canvas.Fill(part("-16,-206 -16,-238 16,-238 16,-206"), 0xFFE8A0);
  for (const char* iron :
       {"-22,-194 -33,-203 -33,-208 33,-208 33,-203 22,-194", "-22,-237 -2,-256 0,-268 2,-256 22,-237",
        "-32,-221 32,-221 32,-219 -32,-219", "-4,-92 4,-92 4,-76 -4,-76", "-4,-178 4,-178 4,-164 -4,-164"}) {
    canvas.Fill(part(iron), 0x382440);
  }
  // Only the centres go through `place`; the sizes of posts and windows are canvas pixels.
  for (const Vec2 post : Points("-31,-214 -16,-214 16,-214 31,-214 -16,-230 16,-230", place))
    canvas.Fill(Shape::Box(Rect::Around(post, {2, 18})), 0x382440);
  for (const Vec2 window : Points("58,-18 96,-18", place))
    canvas.Fill(Shape::Box(Rect::Around(window, {13, 17})), 0xFFD478);
  const Vec2 lamp = place.Map(Vec2{0, -224});
  // The beam fades to nothing 640 pixels from the lamp. At a scale of 1.15 its polygon is about
  // 713 long, so its far end is never seen as an edge.
  canvas.Light(part("0,-228 -620,-300 -620,-180 0,-220").Blurred(6),
               Radial(lamp, {{0, {0xFFF0C0, 0.6f}}, {640, {0xFFE0A0, 0}}}));
  canvas.Glow(lamp, {110, 110}, 0xFFD890);
}

/// One row of the skyline. `haze` lies over it, and `lights` is the share of its windows that are lit.
void PaintTowers(Canvas& canvas, float street, float tallest, Ink haze, float lights, Dice& dice) {
  const Ramp lamps = {{0, 0xFFB050}, {0.7f, 0xFFE8B0}, {0.85f, 0xC8F0FF}, {1, 0x60D8FF}};
  // Widths are multiples of 8, the spacing of the windows, from 40 to 88. Even with the largest
  // overlap, 6, x grows by at least 34, so the loop ends.
  for (float x = -20; x < kWidth;) {
    const float width = 8 * std::round(dice(5, 11));
    // Full height within 60 pixels of x = 640, falling to 45% at 620 and beyond. With `tallest` at
    // 470, a tower in the middle is 165 to 470 high, and one at the edge 74 to 212.
    const float height = tallest * dice(0.35f, 1) * (1 - 0.55f * SmoothStep(60, 620, std::abs(x - 640)));
    const Rect front{x, street - height, width, height};
    // The gradient starts at the row's greatest height, not at this tower's roof, so the haze is
    // equally thick at equal heights along the row.
    const auto wall = [&](Ink colour) {
      return Vertical({{street - tallest, Blend(colour, haze.colour, haze.alpha * 0.7f)},
                       {street, Blend(Blend(colour, 0x7C3468, 0.35f), haze.colour, haze.alpha)}});
    };
    // One draw decides on both roof structure and mast. The box is 24 high and rises at most 22
    // above the roof, so it always reaches behind the front, which is painted over it.
    if (const float crown = dice(); crown > 0.45f) {
      canvas.Fill(Shape::Box({x + width * 0.2f, front.y - 22 * crown, width * 0.6f, 24}), wall(0x181C44));
      if (crown > 0.75f) {
        const Vec2 tip{front.centre().x, front.y - height * 0.26f - 20};
        canvas.Fill(Shape::Stroke({{tip.x, front.y}, tip}, 10, 3, 1), wall(0x181C44));
        canvas.Glow(tip, {12, 12}, 0xFF5058);
      }
    }
    canvas.Fill(Shape::Box(front), wall(0x101434));
    canvas.Fill(Shape::Box({x, front.y, width * 0.28f, height}), wall(0x2C3064));
    // Each tower has its own base colour, and its windows stray from it by at most 0.3, so they
    // look alike within a tower but differ between towers.
    const float warmth = dice(0, 0.75f), paneWidth = dice(3.5f, 7);
    for (float y = front.y + 9; y < street - 8; y += 10) {
      // The factor averages 1, so floors vary while the row as a whole keeps to `lights`. At 0.42
      // a floor is between 4% and 80% lit.
      const float busy = lights * dice(0.1f, 1.9f);
      for (float left = x + 5; left < front.right() - 8; left += 8) {
        // A dark window keeps a faint 0.06, so the grid of panes still shows. Only a lit one takes
        // a second draw, so changing `lights` shifts all later draws.
        const float brightness = dice() < busy ? dice(0.4f, 1) : 0.06f;
        canvas.Fill(Shape::Box({left, y, paneWidth, 4.5f}),
                    Ink(Sample(lamps, warmth + dice(0, 0.3f)).colour, brightness * (1 - haze.alpha)));
      }
    }
    // Of the rows in CityAtNight, only the nearest, with a haze of 0.1, gets neon. The hazier ones
    // stop at the first test and take no draw.
    if (haze.alpha < 0.3f && dice() < 0.45f) {
      const Ink neon = dice() < 0.5f ? 0xFF3C9C : 0x30E4F4;
      const Shape tube = Shape::Box(dice() < 0.5f ? Rect{x, front.y, width, 4}
                                                  : Rect{x + 2, front.y + 12, 4, height * 0.55f});
      // The blurred copies add up to a wide halo around a sharp core.
      for (const int spread : {16, 7, 3, 0}) canvas.Light(tube.Blurred(spread), neon);
    }
    x += width + dice(-6, 16);
  }
}

}  // namespace

Bitmap Lighthouse() {
  constexpr int kHorizon = 560;
  constexpr Vec2 kSun{330, 492};
  Canvas canvas(Vertical({{0, 0x30508C}, {220, 0x7C88B8}, {400, 0xEC9C94}, {kHorizon, 0xFCB870}}));
  PaintSun(canvas, kSun, 36, {0xFFA850, 0.8f});
  PaintCloudDeck(canvas, kHorizon, 0.6f, Radial(kSun, {{100, 0xFFE8B0}, {450, 0xFCAC88}, {900, 0xE08C9C}}),
                 Radial(kSun, {{100, {0xE88C74, 0.9f}}, {600, {0x605C90, 0.9f}}}), 21);
  canvas.Fill(Shape::Below(Crags("0,536 70,528 190,562 480,562 600,540 760,520 1200,520", 6), kHorizon),
              {0xA87890, 0.8f});
  canvas.Reflect(
      kHorizon, 60,
      Vertical({{kHorizon, {0x7C68B0, 0.45f}}, {690, {0x2C5CA0, 0.6f}}, {kHeight, {0x0C406C, 0.85f}}}));
  canvas.Light(Shape::Box({0, kHorizon, 800, 340}), [&](Vec2 p) {
    // Runs from 0.1 at the horizon to about 1.23 at the bottom edge. The added 30 keeps it above
    // zero, as the logarithm below needs. The logarithm packs the ripples tightly far away and
    // stretches them towards the viewer.
    const float near = (p.y - kHorizon + 30) / 300;
    const float path = SmoothStep(60 + 210 * near, 0, std::abs(p.x - kSun.x));
    const float ripple = FractalNoise((p.x - kSun.x) / (8 + 46 * near), 52 * std::log(near), 3, 5);
    // The threshold drops as `path` rises: under the sun a ripple shows from 0.5 on, at the path's
    // edge only from 0.72.
    return Ink(0xFFC468, path * SmoothStep(0.72f - 0.22f * path, 0.84f - 0.2f * path, ripple));
  });

  const Skyline top =
      Crags("0,1000 520,900 560,790 620,750 660,610 715,512 800,492 980,486 1100,456 1200,450", 13);
  const Shape cliff = Shape::Below(top).Within(
      Shape::Polygon(Points("500,300 1200,300 1200,900 1010,880 880,838 740,822 640,796 500,792")));
  const Shape surf = Shape::Stroke(Points("470,786 640,800 860,842 1100,910"), 10, 90, 70).Blurred(14);
  // Noise stretched about five times as far across as down, so the foam breaks into flat streaks.
  const Paint foam = [](Vec2 p) {
    return Ink(0xF4E4E4, 0.9f * SmoothStep(0.4f, 0.66f, FractalNoise(p.x / 44, p.y / 9, 5)));
  };
  canvas.Fill(surf, foam);
  // Painted before the cliff, whose edge hides the tower's foot: the foot reaches y = 501, the
  // cliff's top there is near 490.
  PaintTower(canvas, Place({850, 492}, 1.15f));
  const Ramp rock = {{0, 0x1C1830}, {0.45f, 0x4C3450}, {0.7f, 0xA8604C}, {1, 0xF4AC70}};
  canvas.Fill(cliff, [&](Vec2 p) {
    const auto height = [](Vec2 q) { return FractalNoise((q.x + 0.2f * q.y) / 60, q.y / 170, 5, 9); };
    // The slope of the noise stands in for relief. Where it rises to the right, the rock faces
    // left, towards the sun, and is lit.
    const float facing = SmoothStep(-0.012f, 0.03f, height(p + Vec2{3, 1}) - height(p));
    const Ink stone = Sample(rock, 0.42f + 0.4f * facing - (p.x - 600) / 2200 - (p.y - 500) / 1300);
    // Turf grows above a wavy line, at y = 515 for x = 700 and a noise of 0.5, and gives way to
    // rock within 8 pixels.
    const float turf = SmoothStep(4, -4, p.y - 440 - 150 * height(p * 1.3f) - (p.x - 700) / 12);
    return Blend(
        stone, Blend(0x242C2C, 0x8C8438, SmoothStep(70, -10, p.y - top(p.x)) * (0.7f + 0.3f * facing)), turf);
  });
  canvas.Fill(cliff.Rim({-5, -2}, 2), {0xFFC080, 0.55f});
  // A second, narrower band over the cliff's foot, so the rock seems to stand in the surf and not
  // on it.
  canvas.Fill(Shape::Stroke(Points("540,796 640,802 760,828 880,842 1040,892"), 8, 26, 20).Blurred(5), foam);
  PaintBirds(canvas, {470, 300, 230, 130}, 7, 0x403050);
  return canvas.Finish();
}

Bitmap CityAtNight() {
  constexpr int kQuay = 620;
  Canvas canvas(Vertical({{0, 0x0C1440}, {250, 0x2C2C74}, {450, 0x8C448C}, {kQuay, 0xF48C74}}));
  PaintStars(canvas, 320, 400);
  PaintCloudDeck(canvas, 560, 0.45f, Vertical({{0, {0x5C4C9C, 0.7f}}, {450, {0xF08C94, 0.8f}}}),
                 {0x30286C, 0.7f}, 6);
  constexpr Vec2 kMoon{270, 190};
  canvas.Glow(kMoon, {300, 300}, {0xB4B0F0, 0.65f});
  canvas.Fill(Shape::Disc(kMoon, 52), Mottled(0xF4EAD8, {26, 26}, 0.14f));

  Dice dice(23);
  // Far to near, with ever less haze. The nearest row is the lowest, so the others show above it,
  // and the glow painted before it sets it off as a silhouette.
  PaintTowers(canvas, kQuay, 360, {0x9C549C, 0.75f}, 0.3f, dice);
  PaintTowers(canvas, kQuay, 470, {0x583C88, 0.42f}, 0.35f, dice);
  canvas.Glow({620, kQuay}, {800, 240}, {0xFF6C8C, 0.6f});
  PaintTowers(canvas, kQuay, 330, {0x242050, 0.1f}, 0.42f, dice);
  canvas.Fill(Shape::Box({0, kQuay - 9, kWidth, 9}), 0x120E28);
  for (float x = 14; x < kWidth; x += 37) {
    canvas.Glow({x, kQuay - 18}, {34, 34},
                Sample({{0, 0xFFA040}, {0.7f, 0xFFC070}, {0.85f, 0xFF50A0}, {1, 0x40E0FF}}, dice()));
    canvas.Light(Shape::Disc({x, kQuay - 18}, 2.6f), 0xFFF4D8);
  }
  canvas.Reflect(kQuay, 34, Vertical({{kQuay, {0x181C50, 0.1f}}, {kHeight, {0x080C2C, 0.5f}}}));
  return canvas.Finish();
}

}  // namespace velmix::painting
