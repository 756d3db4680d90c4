/*
 * Paints two scenes of mountains above water, one by day with a canoe and one by night with an
 * aurora and a cabin. Both go from the sky through mountains and woods down to a shoreline,
 * `kShore`, reflect that in the water, and add the foreground last. What is painted after the call
 * to `Reflect` is therefore not mirrored. The ranges, woods and reflection of a scene all use the
 * same shoreline, so it has to be changed for all of them at once.
 */
#include <cmath>

#include "server/generator/looks/painting/land.h"
#include "server/generator/looks/painting/plants.h"
#include "server/generator/looks/painting/sky.h"
#include "server/generator/looks/scenes/scenes.h"

namespace velmix::painting {
namespace {

void PaintCanoe(Canvas& canvas, const Transform& place) {
  // Doubled points in these outlines make sharp corners, such as the tips of the hull. Only the
  // points follow `place`, while the stroke widths further down are pixels.
  const auto blob = [&](std::string_view points) { return Shape::Blob(Points(points, place)); };
  for (const char* ripple : {"-170,16 -40,22 130,15", "-120,34 20,38 190,28", "60,8 170,9 260,4"}) {
    canvas.Light(Shape::Stroke(Points(ripple, place), 0, 2, 0), {0xFFE4C8, 0.35f});
  }
  // The canoe is added after the lake's reflection, so it brings its own dark and yellow patches
  // on the water. They come first, and the hull covers the upper part of the dark one.
  canvas.Fill(blob("-104,8 104,8 84,30 0,36 -84,30").Blurred(3), {0x581C1C, 0.7f});
  canvas.Fill(blob("8,30 34,30 30,68 14,68").Blurred(4), {0xB08424, 0.4f});
  // The body reaches below the rim of the hull, which is painted later and hides its lower end.
  canvas.Fill(blob("10,-6 10,-6 9,-30 10,-44 19,-50 28,-44 31,-28 33,-6 33,-6"),
              Radial(place.Map(Vec2{4, -44}), {{0, 0xFFD450}, {44, 0xC07818}}));
  canvas.Fill(blob("11,-57 17,-63 23,-57 17,-49"), 0xC08058);
  canvas.Fill(blob("10,-59 13,-65 21,-65 25,-58 23,-50 19,-57"), 0x3C2820);
  canvas.Fill(blob("-112,-22 -112,-22 -70,-12 0,-9 70,-12 112,-22 112,-22 104,2 80,10 -80,10 -104,2"),
              Vertical({{place.Map(Vec2{0, -16}).y, 0xF0543C}, {place.Map(Vec2{0, 10}).y, 0x8C1C1C}}));
  canvas.Fill(Shape::Stroke(Points("-112,-22 -70,-12 0,-9 70,-12 112,-22", place), 2, 3, 2), 0xFCD8A8);
  // The shaft widens to 8 pixels at the blade. The arms follow it, so that the hands lie over the
  // shaft.
  canvas.Fill(Shape::Stroke(Points("-10,-50 8,-16 24,16", place), 2.5f, 2.5f, 8), 0x5C3820);
  canvas.Fill(Shape::Stroke(Points("20,-43 14,-29 3,-26", place), 8, 7, 4), 0xD89420);
  canvas.Fill(Shape::Stroke(Points("13,-44 3,-41 -7,-45", place), 7, 6, 4), 0xFFCC48);
}

/// A curtain of light that hangs over `hem`: bright at the lower edge, and fading upwards in rays.
void PaintAurora(Canvas& canvas, const Skyline& hem, float height, float strength) {
  // Keyed by height above the hem as a share of the ray's length. Below the hem the share is
  // negative and the light soon fades out.
  const Ramp colours = {{-0.1f, {0x40F0B0, 0}},     {0.03f, {0x9CFFC8, 0.95f}}, {0.2f, {0x28E09C, 0.66f}},
                        {0.55f, {0x2C8CB4, 0.36f}}, {0.9f, {0x9444C8, 0.24f}},  {1.6f, {0x9444C8, 0}}};
  canvas.Light(Shape::Box({0, 0, kWidth, 640}), [&](Vec2 p) {
    // Makes the rays lean together upwards as if they met far above, at (700, -1100). At y 400 the
    // factor is 1, and at the top of the picture 1.36.
    const float along = 700 + (p.x - 700) * 1500 / (p.y + 1100);
    // The height also picks the row of the noise, so two curtains of different heights get
    // different rays.
    const float rays = FractalNoise(along / 26, height, 3), surge = SmoothNoise(along / 230, height);
    // Strong rays reach higher, from 0.55 to 1.35 times `height` for noise from 0 to 1, and hang
    // up to 16 pixels lower.
    const Ink ink = Sample(colours, (hem(p.x) + 16 * rays - p.y) / (height * (0.55f + 0.8f * rays)));
    return Ink(ink.colour, ink.alpha * strength * (0.62f + 0.38f * rays) * (0.45f + 0.55f * surge));
  });
}

void PaintCabin(Canvas& canvas, const Transform& place) {
  const auto fill = [&](std::string_view corners, const Paint& paint) {
    canvas.Fill(Shape::Polygon(Points(corners, place)), paint);
  };
  // The smoke comes first, so that the chimney covers where it starts. The roof in turn comes
  // after the walls and the chimney and hides the chimney's foot.
  canvas.Fill(Shape::Stroke(Points("52,-104 58,-140 84,-180 130,-206", place), 6, 20, 30).Blurred(7),
              {0xB4CCE0, 0.3f});
  fill("-70,0 -70,-52 -28,-92 14,-52 14,4", Mottled(0x9C3028, {3, 60}, 0.3f));
  fill("14,4 14,-52 96,-52 96,-2", Mottled(0x5C1C24, {3, 60}, 0.3f));
  fill("45,-108 59,-108 59,-80 45,-80", 0x24202C);
  fill("-82,-46 -28,-100 62,-96 108,-48 18,-44 -28,-88 -76,-42",
       Vertical({{place.Map(Vec2{0, -100}).y, 0xD4ECF0}, {place.ty, 0x6C8CC0}}));
  for (const Vec2 window : Points("-44,-30 -14,-30 40,-25 70,-26", place)) {
    canvas.Glow(window, {60, 60}, {0xFF9430, 0.7f});
    // Each window's glow goes under its panes. The panes are offset in pixels and not through
    // `place`, so a new scale moves the windows without resizing them.
    for (const Vec2 pane : Points("-4,-5 4,-5 -4,5 4,5"))
      canvas.Fill(Shape::Box(Rect::Around(window + pane, {7, 9})), 0xFFE098);
  }
  canvas.Glow(place.Map(Vec2{0, 22}), {220, 48}, {0xFFA040, 0.9f});
}

}  // namespace

Bitmap MountainLake() {
  constexpr int kShore = 570;
  Canvas canvas(Vertical({{0, 0x2C64A0}, {230, 0x80AED0}, {400, 0xF0D4BC}, {kShore, 0xFCC890}}));
  canvas.Glow({-40, 380}, {820, 520}, {0xFFC880, 0.9f});
  PaintCloudDeck(canvas, 480, 0.52f, {0xFFE0C0, 0.95f}, {0xA8A0BC, 0.85f}, 12);
  // The farther range, with a haze that is nearly opaque lower down. The nearer one that follows
  // has a clear top and hides part of it.
  PaintMountains(
      canvas, Crags("0,380 110,318 230,390 330,340 600,420 900,330 1030,268 1130,330 1200,305", 12), kShore,
      {0xD8AC9C, 0x8490B4, 0xFFE8D4, 0xA8B8D8, 370,
       Vertical({{260, {0xC8C4D4, 0.3f}}, {500, {0xE4CCC4, 0.95f}}})});
  PaintMountains(
      canvas,
      Crags("0,520 170,450 340,282 410,326 500,240 610,128 700,246 770,214 900,370 980,352 1200,480", 17),
      kShore,
      {0xDC9464, 0x34486F, 0xFFE8CC, 0x8CA4D0, 335,
       Vertical({{250, {0x90A4C4, 0}}, {420, {0x90A4C4, 0.3f}}, {kShore, {0xC8C8D0, 0.9f}}})});
  // The three woods come nearer in turn, with larger and fewer trees: 26, 70 and 190 against 700,
  // 420 and 130. The mist after the first sets it apart from the others.
  PaintPineWood(canvas, Hills(535, 26, 300, 3, 2), kShore, 26, 700,
                Vertical({{480, 0x4C7484}, {kShore, 0x8CA8B0}}));
  PaintMist(canvas, 555, 34, {0xF4E4D8, 0.75f});
  PaintPineWood(canvas, Slope("-20,440 180,500 360,556 480,574 700,590 840,570 1020,524 1220,470"), kShore,
                70, 420, Mottled(Vertical({{400, 0x2C5C50}, {kShore, 0x1C444C}}), {14, 22}, 0.25f));
  PaintPineWood(canvas, Slope("-20,530 140,556 260,574 600,640 980,574 1100,552 1220,536"), kShore, 190, 130,
                Mottled(Vertical({{360, 0x28482C}, {kShore, 0x0A2026}}), {12, 12}, 0.4f));
  // Has to follow the mountains and woods that it mirrors, and come before the mist, canoe and
  // birds, which have no place in the mirrored picture.
  canvas.Reflect(
      kShore, 11,
      Vertical({{kShore, {0x1C6878, 0.16f}}, {720, {0x0C5470, 0.3f}}, {kHeight, {0x062C48, 0.62f}}}));
  PaintMist(canvas, kShore + 2, 12, {0xE8E4E0, 0.45f});
  PaintCanoe(canvas, Place({700, 690}, 0.95f));
  PaintBirds(canvas, {160, 150, 220, 90}, 6, 0x34405C);
  return canvas.Finish();
}

Bitmap NorthernLights() {
  constexpr int kShore = 620;
  Canvas canvas(Vertical({{0, 0x080E2C}, {330, 0x10284C}, {kShore, 0x2C6480}}));
  // Stars go on before the aurora and the mountains, which hide those near the shore.
  PaintStars(canvas, 1100, kShore);
  // The fainter, shorter curtain hangs lower and is painted first, and the bright one rises above
  // it.
  PaintAurora(canvas, Slope("0,400 250,420 520,370 800,410 1200,330"), 130, 0.55f);
  PaintAurora(canvas, Slope("0,170 170,270 400,300 640,220 860,250 1040,190 1200,70"), 210, 1);
  PaintMountains(
      canvas,
      Crags("0,470 130,400 270,332 380,440 450,416 600,530 720,480 850,392 930,440 1020,372 1200,490", 15),
      kShore,
      {0x34546C, 0x14203C, 0xBCE4E4, 0x40608F, 540,
       Vertical({{440, {0x34608C, 0}}, {kShore, {0x3C6C90, 0.85f}}})});
  PaintPineWood(canvas, Hills(612, 8, 200, 2, 5), kShore, 30, 520, 0x14304C);
  // Called before the snowy bank is painted, since the bank lies on the viewer's side of the
  // water.
  canvas.Reflect(kShore, 8, {0x0C2448, 0.3f});

  const Shape bank = Shape::Below(Slope("0,790 200,810 430,790 660,722 900,690 1200,660"));
  canvas.Fill(bank,
              Mottled(Vertical({{660, 0x94BCD4}, {780, 0x5878AC}, {kHeight, 0x2C4078}}), {190, 26}, 0.2f));
  canvas.Fill(bank.Rim({0, -5}, 3), {0xC8F4EC, 0.6f});
  Dice dice(4);
  // The pine is built once from the dice and kept, so that its lit rim fits the very tree that was
  // filled.
  const auto plant = [&](Vec2 foot, float height) {
    const Shape pine = Pine(foot, height, dice);
    canvas.Fill(Shape::Ellipse(foot, {height / 4, height / 30}).Blurred(5), {0x182850, 0.5f});
    canvas.Fill(pine, 0x0A182C);
    canvas.Fill(pine.Rim({-2, -5}, 1), {0x98C4D8, 0.85f});
  };
  for (const Vec2 foot : Points("930,706 985,712 1050,716 1110,740 1180,770"))
    plant(foot, (foot.x - 760) * dice(0.85f, 1.1f));
  PaintCabin(canvas, Place({800, 742}, 1.1f));
  // A nearer slope, painted after the cabin and the pines on the bank so that it lies in front of
  // them.
  canvas.Fill(Shape::Below(Slope("0,820 220,842 520,890 800,880 1200,830")),
              Vertical({{820, 0x6888B8}, {kHeight, 0x304478}}));
  // The two nearest pines stand on that slope, so they come last, and the larger one covers the
  // other.
  plant({150, 860}, 270);
  plant({50, 880}, 400);
  return canvas.Finish();
}

}  // namespace velmix::painting
