/*
 * Paints two portraits from the background forward. Later shapes cover earlier ones, so the order
 * of the calls is the order of depth: a defocused distance first, then the figure, then leaves,
 * fruit and flowers in front. Each picture hands one Dice with a fixed seed from call to call, so
 * adding, removing or moving a call that draws from it changes the random details of those after
 * it.
 */
#include "server/generator/looks/painting/figure.h"
#include "server/generator/looks/painting/land.h"
#include "server/generator/looks/painting/plants.h"
#include "server/generator/looks/painting/sky.h"
#include "server/generator/looks/scenes/scenes.h"

namespace velmix::painting {
namespace {

const Ramp kLeafGreens = {{0, 0x07170F}, {0.35f, 0x1C4A28}, {0.7f, 0x55923A}, {1, 0xC4D870}};

// Has a Dice of its own, so the glints can change without moving the foliage that OrangeGrove
// scatters afterwards. The sky must be on the canvas already; the sea is filled down to the bottom
// edge, 590 + 310 = 900.
void PaintBay(Canvas& canvas) {
  constexpr float kHorizon = 590;
  canvas.Glow({40, 250}, {800, 640}, {0xFFEEC8, 0.75f});
  PaintCloudDeck(canvas, kHorizon, 0.35f, {0xFFFFFF, 0.6f}, {0xE4ECF8, 0.5f}, 4);
  PaintCumulus(canvas, {-90, 310, 520, 230}, 0xFFFCF4, 0xB4C8E0);
  PaintCumulus(canvas, {860, 300, 500, 240}, 0xFFF8EE, 0xA4BCDC);
  PaintMountains(
      canvas, Crags("0,515 100,478 190,535 250,522 360,570 480,594 1200,640", 8), kHorizon,
      {0xA8B894, 0x54809C, 0, 0, 0, Vertical({{480, {0x94B8D4, 0.4f}}, {kHorizon, {0xB0D0DC, 0.8f}}})});
  canvas.Fill(Shape::Box({0, kHorizon, kWidth, 310}),
              Mottled(Vertical({{kHorizon, 0x6CB0CC}, {650, 0x2C90B4}, {800, 0x22A8AC}}), {70, 4}, 0.16f));
  Dice dice(3);
  for (int i = 0; i < 420; ++i) {
    const Vec2 glint = dice.Around({220, 670}, {300, 78});
    // The strength comes from the index through WhiteNoise, not from the dice.
    canvas.Light(Shape::Ellipse(glint, {dice(2, 9), 0.9f}), {0xFFF8E0, WhiteNoise(i, 0)});
  }
  const Transform boat = Place({330, 640}, 0.8f);
  canvas.Fill(Shape::Polygon(Points("0,-78 30,-6 0,-6 -3,-6 -26,-6 -3,-66 -3,-6 0,-6", boat)), 0xFFFAF0);
  canvas.Fill(Shape::Polygon(Points("-30,-3 34,-3 26,5 -22,5", boat)), 0x1C3C58);
}

void PaintOrange(Canvas& canvas, Vec2 centre, float radius) {
  // The stops are distances in pixels, not fractions. The gradient's centre lies about 0.53 radii
  // up and left of the orange's, so the far rim is 1.53 radii away, just short of the last stop.
  // For a radius of 40 that is 61 of 64 pixels.
  const Ramp peel = {
      {0, 0xFFDC8C}, {radius * 0.45f, 0xFCA424}, {radius * 1.1f, 0xE8700E}, {radius * 1.6f, 0x943808}};

  canvas.Fill(Shape::Disc(centre, radius),
              Mottled(Radial(centre - Vec2{0.4f, 0.35f} * radius, peel), {2.5f, 2.5f}, 0.07f));
  // The stem starts 6 pixels inside the rim, so no gap shows between it and the peel.
  canvas.Fill(Shape::Stroke({centre - Vec2{0, radius - 6}, centre - Vec2{3, radius + 14}}, 7, 2, 3),
              0x2C4C1C);
}

}  // namespace

Bitmap OrangeGrove() {
  // The sky's last stop, 590, is the horizon in PaintBay. Change the two together.
  Canvas canvas(Vertical({{0, 0x2C74C4}, {300, 0x6CB0E4}, {590, 0xDCECEC}}));
  Dice dice(11);
  PaintBay(canvas);
  for (const Vec2 bush : Points("1150,700 1010,770 40,800 190,850 370,880 1160,850 520,900")) {
    PaintFoliage(canvas, bush, {150, 110}, 9, kLeafGreens, dice);
  }
  // Has to stand between the backdrop and the figure, so that the figure and all that follows stay
  // sharp.
  canvas.Defocus(1);

  const Transform head = Place({462, 128}, 1.03f, 9);
  PaintFigure(canvas,
              {.place = head,
               .skin = {{0, 0x5C2A20}, {0.3f, 0xB06C50}, {0.62f, 0xE0A27E}, {0.85f, 0xF4C6A2}, {1, 0xFFEAD2}},
               .hair = {{0, 0x180A08}, {0.35f, 0x4A2012}, {0.65f, 0x94502A}, {1, 0xF0B878}},
               .dress = {{0, 0x5C6C8C}, {0.45f, 0xC4CAD8}, {0.8f, 0xF6F2EC}, {1, 0xFFFEF8}},
               .blush = {0xE4706A, 0.36f},
               .lips = 0xCC5050,
               .style = Figure::Hair::kWindblown});
  // Mapped through the figure's own transform, so the blossom stays in its place on the figure
  // when `head` is moved, scaled or turned.
  PaintBlossom(canvas, head.Map(Vec2{238, 176}), 52, 0xFFD860, 0x900C24, 0xF4484C, dice);

  // The dark boughs go first and the bright ones over them, which gives the leaves depth. The
  // twigs start outside the picture, so their cut ends don't show.
  const Ramp shaded = {{0, 0x040E0A}, {1, 0x2C6030}};
  for (const char* twig : {"-30,40 110,60 250,30", "-30,150 50,170 110,240", "1230,20 1080,30 930,10",
                           "1230,130 1150,180 1120,270"}) {
    PaintBough(canvas, Points(twig), 110, shaded, dice);
  }
  for (const char* twig : {"-30,-10 120,70 220,150", "100,-30 230,20 340,50", "1230,60 1100,90 1000,150",
                           "1100,-30 980,30 870,40"}) {
    PaintBough(canvas, Points(twig), 100, kLeafGreens, dice);
  }
  for (const Vec2 orange : Points("84,196 160,160 290,92 1112,176 1040,112 1160,262"))
    PaintOrange(canvas, orange, dice(32, 40));
  for (const char* twig : {"-20,930 50,800 150,720", "120,960 210,860 300,820", "1230,930 1130,840 1060,740",
                           "1100,960 1000,890 900,860"}) {
    PaintBough(canvas, Points(twig), 104, kLeafGreens, dice);
  }
  for (const Vec2 flower : Points("70,770 128,826 232,846 1090,806 1146,850 1010,872")) {
    PaintBlossom(canvas, flower, 27, 0xF4B828, 0xDCD8B8, 0xFFFEF8, dice);
  }
  return canvas.Finish();
}

Bitmap StudioPortrait() {
  Canvas canvas(
      Mottled(Radial({250, 250}, {{0, 0x3C8884}, {600, 0x1C585C}, {1100, 0x0C2C38}}), {160, 160}, 0.07f));
  Dice dice(8);
  const Shape sun = Shape::Disc({620, 430}, 398);
  // Painted before the disc, which covers its middle and leaves only a halo around the rim.
  canvas.Glow({610, 440}, {720, 720}, {0xF4B070, 0.35f});
  // The light comes from the upper left. The gradient's centre is 273 pixels from the disc's, so
  // the farthest rim point is 273 + 398 = 671 away, and the ramp's 680 just spans it.
  canvas.Fill(
      sun, Mottled(Radial({380, 300}, {{0, 0xFCE0BC}, {330, 0xF2B48C}, {680, 0xD87460}}), {120, 120}, 0.04f));

  const Ramp far = {{0, 0x0A2C30}, {1, 0x3C8870}};
  for (const char* rib : {"60,940 40,620 90,380 200,200", "1180,940 1190,600 1130,340 1010,160",
                          "1000,960 1010,760 1070,580 1200,440"}) {
    PaintFrond(canvas, Points(rib), 170, far, dice);
  }
  canvas.Defocus(1);

  PaintFigure(canvas,
              {.place = Place({442, 176}, 0.98f, 7),
               .skin = {{0, 0x24100C}, {0.3f, 0x55291A}, {0.62f, 0x8A4E30}, {0.85f, 0xB87A50}, {1, 0xF0C094}},
               .hair = {{0, 0x0A0608}, {0.35f, 0x281614}, {0.7f, 0x5C3624}, {1, 0xB07848}},
               .dress = {{0, 0x6C3408}, {0.45f, 0xD08C14}, {0.8f, 0xF4BC34}, {1, 0xFFE48C}},
               .blush = {0xB4483C, 0.36f},
               .lips = 0x9C3038,
               .style = Figure::Hair::kCurls});

  for (const char* rib : {"-40,960 60,780 170,660 320,600", "120,1020 200,900 290,830 400,810",
                          "1240,980 1130,820 1020,730 880,700"}) {
    PaintFrond(canvas, Points(rib), 150, kLeafGreens, dice);
  }
  for (const Vec2 flower : Points("120,810 1080,820 985,862"))
    PaintBlossom(canvas, flower, 58, 0xFFD860, 0xA01438, 0xFC7C78, dice);
  return canvas.Finish();
}

}  // namespace velmix::painting
