/*
 * Paints three landscapes, a forest, hills with poppies and a desert, each on its own canvas from
 * the sky forward to the foreground. The helpers above the scenes paint single things, most of
 * them in small coordinates of their own that a transform puts in place. A skyline often serves
 * twice, to fill the ground and to find where things stand on it. Each scene that rolls dice
 * shares one set among its helpers, so an added, removed or moved roll changes whatever is rolled
 * later.
 */
#include <cmath>

#include "server/generator/looks/painting/land.h"
#include "server/generator/looks/painting/plants.h"
#include "server/generator/looks/painting/sky.h"
#include "server/generator/looks/scenes/scenes.h"

namespace velmix::painting {
namespace {

/// A tree that goes out of the picture at the top, with the sun on the side that faces `sunX`.
void PaintTrunk(Canvas& canvas, Vec2 foot, float width, Ink bark, float sunX, Dice& dice) {
  // The lean is how far the top stands to the side of the foot. At 0.6 of the foot's height only a
  // fifth of it shows, so the trunk bends more towards the top.
  const float lean = dice(-36, 36);
  const Path spine{
      foot + Vec2{0, 14}, {foot.x + lean * 0.2f + dice(-6, 6), foot.y * 0.6f}, {foot.x + lean, -20}};
  for (int i = 0; i < 4; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f, reach = width * dice(1.2f, 2.2f) + 30;
    const Vec2 fork = Mix(spine[1], spine[2], dice(0.35f, 0.9f));
    // Boughs start on the trunk's middle line and are painted before it, so that it hides their
    // blunt ends.
    canvas.Fill(Shape::Stroke(
                    {fork, fork + Vec2{side * 0.5f, -0.55f} * reach, fork + Vec2{side * 0.8f, -1.5f} * reach},
                    width / 3.5f, width / 6, 0),
                bark);
  }
  // The left side of the flared foot, measured in trunk widths across. Its height grows more
  // slowly than the width, by a factor of 1.3 at width 70, and the doubled first point keeps the
  // bottom corner sharp.
  Path outline = Points("-1.1,20 -1.1,20 -.62,-14 -.5,-90",
                        Transform::Translation(foot) * Transform::Scaling({width, 0.3f + width / 70}));
  // Copied now, because the outline is about to take in the upper trunk as well, which must not be
  // mirrored.
  const Path flare = outline;
  outline.insert(outline.end(), {spine[1] - Vec2{width * 0.44f, 0}, spine[2] - Vec2{width * 0.34f, 0},
                                 spine[2] + Vec2{width * 0.34f, 0}, spine[1] + Vec2{width * 0.44f, 0}});
  // Mirrors the foot about its middle, from the top down, so that the loop closes: with the foot
  // at 500, a point at 440 returns at 560.
  for (auto point = flare.rbegin(); point != flare.rend(); ++point)
    outline.push_back({2 * foot.x - point->x, point->y});
  const Shape trunk = Shape::Blob(outline);
  canvas.Fill(trunk, Mottled(bark, {width / 7, 70}, width / 150));
  // The depth grows with the trunk: 9 pixels at width 72, with a softness of 5.
  canvas.Fill(
      trunk.Rim({(sunX > foot.x ? 1.0f : -1.0f) * (1 + width / 9), 0}, 1 + static_cast<int>(width / 16)),
      Mottled({0xE8C878, 0.42f}, {4, 30}, 0.5f));
}

void PaintDeer(Canvas& canvas, const Transform& place) {
  // The origin is on the ground between the legs. The gradient works in picture coordinates, so
  // its heights are mapped in the same way as the points.
  const Paint coat = Vertical({{place.Map(Vec2{0, -150}).y, 0x54280F}, {place.ty, 0x180E08}});
  // Only the points go through `place`. The widths are pixels, so a change of scale needs new
  // widths too.
  const auto limb = [&](std::string_view points, float start, float middle, float end) {
    canvas.Fill(Shape::Stroke(Points(points, place), start, middle, end), coat);
  };
  for (const char* leg : {"-26,-74 -27,-38 -26,0", "-16,-72 -15,-38 -11,-1", "40,-80 42,-56 52,-38 50,0",
                          "32,-78 30,-54 38,-36 33,-1"})
    limb(leg, 23, 7.5f, 5);
  for (const char* antler : {"-48,-150 -34,-168 -28,-190 -34,-210", "-52,-150 -62,-170 -64,-192 -56,-208",
                             "-35,-167 -22,-174 -15,-188", "-29,-186 -39,-192 -43,-200",
                             "-62,-168 -74,-176 -78,-188", "-64,-186 -55,-190 -52,-197"})
    limb(antler, 3.6f, 2.8f, 0.6f);
  limb("-45,-146 -35,-152 -25,-158", 3, 9, 0);
  limb("52,-98 59,-94 61,-82", 6, 7, 0);
  // Comes after the limbs, so that it covers the tops of the legs and the roots of the antlers.
  const Shape body =
      Shape::Blob(Points("-76,-134 -62,-146 -50,-153 -40,-146 -32,-122 -16,-106 14,-102 42,-104 56,-90 "
                         "50,-68 28,-66 -2,-60 -30,-66 -44,-90 -50,-116 -55,-129 -72,-128",
                         place));
  canvas.Fill(body, coat);
  canvas.Fill(body.Rim({1, -3}, 1), {0xFFD890, 0.8f});
}

void PaintFarm(Canvas& canvas, const Transform& place) {
  // Painted in this order: the long roof overlaps the top of its wall, and the tower then overlaps
  // the roof.
  const std::pair<const char*, int> parts[] = {
      {"-60,4 -60,-34 10,-34 10,4", 0xF8DCAC},     {"10,4 10,-34 28,-50 46,-34 46,4", 0xB08C7C},
      {"-66,-32 -46,-53 29,-53 10,-32", 0xC8583C}, {"-40,-46 -40,-76 -18,-76 -18,-46", 0xFCE4B8},
      {"-18,-46 -18,-76 -6,-76 -6,-46", 0xB08C7C}, {"-45,-75 -24,-90 -1,-75", 0xB44C38}};
  for (const auto& [corners, colour] : parts) canvas.Fill(Shape::Polygon(Points(corners, place)), colour);
  // These are the windows' centres. Their size is in pixels and does not follow the scale of
  // `place`.
  for (const Vec2 window : Points("-46,-19 -26,-19 -6,-19 28,-22 -29,-64", place))
    canvas.Fill(Shape::Box(Rect::Around(window, {6, 10})), 0x4C3834);
}

void PaintCypress(Canvas& canvas, Vec2 foot, float height, Dice& dice) {
  static const Ramp greens = {{0, 0x10281C}, {0.5f, 0x2C5028}, {1, 0x94A444}};
  // The shadow falls to the right and slightly down, for a sun on the left.
  canvas.Fill(Shape::Stroke({foot, foot + Vec2{height * 0.7f, height * 0.1f}}, height / 16, height / 14, 0)
                  .Blurred(2),
              {0x24401C, 0.45f});
  // Eight clumps from the top down, each overlapping the one above.
  for (float up = 0.9f; up > 0.1f; up -= 0.11f) {
    // Widest at about a third of the height. The factor 3 is just under pi, so the sine stays
    // positive up to the tip.
    const float width = height * 0.115f * std::sin(3 * std::pow(up, 0.62f));
    PaintFoliage(canvas, foot - Vec2{0, up * height}, {width, height * 0.15f}, 1.2f + height / 130, greens,
                 dice);
  }
}

/// A dune whose crest winds from `crest`'s first point, its summit, down towards the viewer.
void PaintDune(Canvas& canvas, const Skyline& outline, std::string_view crest, float haze) {
  const Shape dune = Shape::Below(outline);
  Path lee = Smooth(Points(crest));
  const Vec2 summit = lee.front();
  const auto sand = [&](Ink high, Ink low, float ripples) {
    // `outline` is held by reference, so it has to outlive the paint. The rest is copied, as the
    // outer call's parameters are gone by the time it is used.
    return [=, &outline](Vec2 p) {
      // The ripples are finer on dunes in more haze, and from a haze of 0.4 their strength is
      // zero.
      const float ripple =
          std::sin((p.y + 0.22f * p.x + 60 * FractalNoise(p.x / 110, p.y / 60, 2)) * (0.35f + 2 * haze));
      const Ink ink = Blend(high, low, SmoothStep(0, 230, Mix(p.y - summit.y, p.y - outline(p.x), 0.5f)));
      return Ink(
          Mix(ink.colour * (1 + ripples * ripple * SmoothStep(0.4f, 0, haze)), Rgb::Hex(0xF0BCA0), haze));
    };
  };
  canvas.Fill(dune, sand(0xFCBC6C, 0xD87038, 0.035f));
  // Extends the crest down to the bottom, round the right side of the picture and back above the
  // summit. That takes in everything to the right of the crest, and the dune's own shape then
  // trims it.
  lee.insert(lee.end(), {{lee.back().x, kHeight}, {kWidth, kHeight}, {kWidth, 0}, {summit.x, 0}});
  const Shape shade = Shape::Polygon(lee).Within(dune);
  const Paint cool = sand(0x783C4C, 0xA0503C, 0.02f);
  // Full for the first 200 pixels to the right of the summit and gone at 720, so the far flank
  // turns sunny again.
  canvas.Fill(shade, [&](Vec2 p) { return Ink(cool.at(p).colour, SmoothStep(720, 200, p.x - summit.x)); });
}

}  // namespace

Bitmap MistyForest() {
  constexpr Vec2 kSun{740, 150};
  // Also used for the veils between the rows, so that distant trees melt into the very colours
  // behind them.
  const Paint air = Radial(kSun, {{0, 0xFFFCDC}, {240, 0xDCE4A8}, {560, 0x78AC90}, {950, 0x2C6468}});
  Canvas canvas(air);
  Dice dice(14);
  const Ramp greens = {{0, 0x061810}, {0.4f, 0x1C4C28}, {0.75f, 0x5C9434}, {1, 0xD0DC68}};
  const Ramp grass = {{0, {0x1C4C28, 0.3f}}, {0.5f, {0x4C8434, 0.6f}}, {1, {0xC0D460, 0.7f}}};
  // From the farthest row to the nearest. The ground drops by the square of the row, from 590 to
  // 798, and trunks and gaps grow in the same way.
  for (int row = 0; row < 5; ++row) {
    const auto near = static_cast<float>(row);
    const Skyline ground = Hills(590 + 13 * near * near, 26, 380, 3, row);
    canvas.Fill(
        Shape::Below(ground),
        Mottled(Radial({660, 690}, {{0, 0x98B044}, {260, 0x3C7030}, {620, 0x0C2C20}}), {60, 9}, 0.4f));
    PaintGrass(canvas, {0, ground(600) + 8, kWidth, 50 + 24 * near}, 7 + 2.4f * near * near, 4200, grass,
               dice);
    const float gap = 70 + 15 * near * near;
    for (float x = dice(0, gap); x < kWidth + 40; x += gap * dice(0.6f, 1.3f)) {
      // The clearing widens with nearness: the last row leaves 440 to 880 free, while the first
      // has no gap at all.
      if (std::abs(x - 660) < 55 * near) continue;  // the clearing
      PaintTrunk(canvas, {x, ground(x) + 14}, (9 + 4.4f * near * near) * dice(0.7f, 1.2f), 0x1C201C, kSun.x,
                 dice);
    }
    for (int i = 0; i < 16; ++i) {
      const Vec2 crown = dice.In({0, -30, kWidth, 250 - 44 * near});
      // Keeps the crowns off the sun, though single clumps may still stray a little closer.
      if (Length(crown - kSun) < 170) continue;
      for (int clump = 0; clump < 4; ++clump)
        PaintFoliage(canvas, dice.Around(crown, {90, 40}), {58, 26}, 3.2f + near, greens, dice);
    }
    // The deer stands in front of this row's trees and behind those of the last. It also gets this
    // row's thin veil.
    if (row == 3) {
      canvas.Glow({660, 735}, {330, 70}, {0xF0E070, 0.7f});
      canvas.Fill(Shape::Ellipse({640, 742}, {76, 8}).Blurred(4), {0x0C2410, 0.6f});
      PaintDeer(canvas, Place({650, 735}, 1.2f));
    }
    // Nothing veils the nearest row, for which the strength below would come out negative, 0.52 -
    // 0.54.
    if (row == 4) break;
    // The strength falls from 0.52 to 0.115 over the four rows, and each veil thins out towards
    // the ground. As it covers all that is painted so far, the farthest row ends up under four of
    // them.
    canvas.Fill(Shape::Everywhere(), [&](Vec2 p) {
      return Ink(air.at(p).colour, (0.52f - 0.135f * near) * SmoothStep(900, 560, p.y));
    });
  }
  canvas.Light(Shape::Everywhere(), [&](Vec2 p) {
    // The shafts spread from (800, -10), just above the picture. Their noise depends on the angle
    // alone, so each keeps its strength sideways along its whole length and fades only with
    // distance. The angle is counted from straight down, which puts its jump from pi to -pi
    // outside the picture.
    const Vec2 from = p - kSun - Vec2{60, -160};
    const float shafts = SmoothStep(0.42f, 0.75f, FractalNoise(std::atan2(from.x, from.y) * 9, 0.5f, 3, 2));
    return Ink(0xFFE8A0, 0.55f * shafts * SmoothStep(1000, 150, Length(from)));
  });
  canvas.Fill(Shape::Box({0, 640, kWidth, 260}), [](Vec2 p) {
    // Darkens the foreground except round the clearing. Heights count double, so the bright patch
    // is twice as wide as it is high. At the top of the box the alpha is zero, which hides its
    // edge.
    return Ink(0x06201C, 0.6f * SmoothStep(120, 620, Length((p - Vec2{660, 700}) * Vec2{1, 2})) *
                             SmoothStep(640, 800, p.y));
  });
  canvas.Glow(kSun, {300, 300}, 0xFFF0C0);
  for (int i = 0; i < 16; ++i) {
    // The roots lie 30 pixels below the picture, alternately at the left and the right, so that
    // the fronds frame the scene.
    const Vec2 root{i % 2 == 0 ? dice(-20, 330) : dice(900, 1220), 930};
    const Vec2 tip = root + Vec2{dice(-190, 190), dice(-220, -110)};
    PaintFrond(canvas, {root, Mix(root, tip, 0.5f) - Vec2{0, 50}, Mix(root, tip, 0.8f) - Vec2{0, 32}, tip},
               46, greens, dice);
  }
  for (int i = 0; i < 70; ++i)
    canvas.Glow(dice.Around({640, 520}, {380, 260}), {5, 5}, {0xFFF4C0, WhiteNoise(i, 1)});
  return canvas.Finish();
}

Bitmap PoppyHills() {
  Canvas canvas(Vertical({{0, 0x3878BC}, {250, 0x8CBCDC}, {450, 0xF8E8CC}}));
  Dice dice(6);
  canvas.Glow({60, 340}, {700, 460}, {0xFFE0A0, 0.8f});
  PaintCumulus(canvas, {560, 90, 620, 260}, 0xFFF8E8, 0xA8B4D0);
  PaintCumulus(canvas, {70, 200, 380, 130}, 0xFFFAEC, 0xC4CCDC);
  canvas.Fill(Shape::Below(Hills(410, 50, 300, 4, 8)), Vertical({{370, 0x94ACC4}, {480, 0xD8DCD0}}));
  canvas.Fill(Shape::Below(Hills(455, 36, 320, 3, 3)), Vertical({{420, 0x7CA0A4}, {530, 0xC8D4B4}}));

  // Fields must be painted from far to near, as each fills everything below its brow and hides the
  // lower part of the one before.
  const auto field = [&](const Skyline& brow, Ink lit, Ink shade, float furrows) {
    canvas.Fill(Shape::Below(brow), [&](Vec2 p) {
      const float depth = p.y - brow(p.x);
      // Ground that rises to the right faces the glow at the left and is lit: a rise of 10 pixels
      // over these 60 adds 0.2.
      const float light = SmoothStep(130, -10, depth) + (brow(p.x - 30) - brow(p.x + 30)) / 50 +
                          0.5f * (FractalNoise(p.x / 150, p.y / 22, 4) - 0.5f);
      // The logarithm spreads the furrows out with depth, from under 4 pixels apart at the brow to
      // about 21 at a depth of 200. The 40 keeps its argument above zero at the brow.
      const float furrow = std::sin(70 * std::log(depth + 40) + p.x / 22) * furrows;
      return Blend(shade, lit, std::clamp(light + furrow, 0.0f, 1.0f));
    });
  };
  field(Slope("0,470 220,490 480,530 800,500 1200,460"), 0xC4CC84, 0x70A078, 0.02f);
  PaintMist(canvas, 540, 40, {0xFCF0D4, 0.6f});
  const Skyline knoll = Slope("0,600 300,570 600,505 820,492 1200,560");
  // Painted before the knoll, which hides the foot of this tree.
  PaintFoliage(canvas, {870, 468}, {46, 34}, 3, {{0, 0x1C3824}, {1, 0x98AC48}}, dice);
  field(knoll, 0xC0CC54, 0x3C7838, 0.03f);
  PaintFarm(canvas, Place({770, 498}, 1.1f));
  // Feet are set 12 pixels below the brow, so that no tree seems to float.
  for (const float x : {672.0f, 640.0f, 846.0f, 930.0f})
    PaintCypress(canvas, {x, knoll(x) + 12}, dice(90, 130), dice);
  // Widens towards the viewer. Its lower end runs on under the next field, which then covers it.
  canvas.Fill(Shape::Stroke(Points("750,503 690,530 740,566 600,610 430,660"), 5, 15, 36), 0xECD8A8);
  field(Slope("0,560 200,580 480,650 800,650 1200,590"), 0xF4D070, 0xB08C34, 0.1f);
  // Trees further left are nearer and so taller: 150 at x 300 and 258 at x 120.
  for (const Vec2 foot : Points("300,612 220,606 120,612"))
    PaintCypress(canvas, foot, 330 - foot.x * 0.6f, dice);
  field(Slope("0,720 400,716 800,700 1200,672"), 0x94B040, 0x1C4420, 0);

  const Ramp greens = {{0, 0x0C2412}, {0.5f, 0x487C2C}, {1, 0xC8D468}};
  // Each band lays its grass first and its flowers on top, and the next band's grass then covers
  // their lower parts. Starting at 712 keeps `near` above zero, which the number of flowers
  // divides by.
  for (float y = 712; y < 930; y += 18) {
    const float near = (y - 690) / 210;
    PaintGrass(canvas, {-10, y + 10, kWidth + 20, 18}, 20 + 90 * near, 520, greens, dice);
    // Far bands get many small flowers and near ones a few large ones: about 105 of radius 3 at
    // the back, 10 of radius 31 at the front, before the random factor.
    for (float count = 0; count < 11 / near; ++count) {
      const Vec2 at = dice.In({0, y - 46 * near, kWidth, 30});
      const float radius = (2.5f + 22 * near * near) * dice(0.6f, 1.1f);
      // Leaves bare patches. The patches come from noise at the flower's place, so they carry on
      // from one band to the next.
      if (SmoothNoise(at.x / 170, at.y / 50) < 0.3f) continue;
      if (dice() < 0.16f)
        PaintBlossom(canvas, at, radius * 0.55f, 0xF0B820, 0xE0E0D0, 0xFFFFFF, dice);
      else
        PaintBlossom(canvas, at, radius, 0x281018, 0xA41014, 0xF8442C, dice);
    }
  }
  return canvas.Finish();
}

Bitmap Dunes() {
  Canvas canvas(Vertical({{0, 0x2C7098}, {240, 0x84B4BC}, {420, 0xF4D4AC}, {540, 0xFCB888}}));
  PaintSun(canvas, {190, 420}, 40, {0xFFB868, 0.7f});
  PaintCloudDeck(canvas, 500, 0.36f, {0xFFE8CC, 0.8f}, {0xE0B8B0, 0.6f}, 31);
  canvas.Fill(
      Shape::Below(Crags(
          "0,510 300,505 420,470 450,440 540,438 570,480 760,500 960,480 1000,446 1110,450 1140,486 1200,490",
          5)),
      Vertical({{430, 0xD0A09C}, {530, 0xF4C4A0}}));
  // Dunes go from far to near as the haze drops from 0.66 to 0.03. The first point of each crest
  // is also a point of its outline, so the two must be moved together.
  PaintDune(canvas, Slope("0,540 160,522 330,504 520,536 800,520 1200,545"),
            "330,504 350,520 310,540 380,580", 0.66f);
  PaintDune(canvas, Slope("0,600 300,580 620,556 880,500 1040,530 1200,570"),
            "880,500 905,530 850,570 900,610 1020,660", 0.42f);
  PaintDune(canvas, Slope("0,610 120,580 270,556 460,606 760,660 1200,650"),
            "270,556 300,590 230,640 290,700 420,760", 0.22f);
  PaintDune(canvas, Slope("0,800 250,760 520,690 730,622 920,670 1200,750"),
            "730,622 762,660 690,720 660,780 760,850 900,900", 0.03f);
  // From the front to the back: the square makes steps shorter and closer together with distance,
  // from y 894 to 647. Dividing by 28 for 26 steps keeps `near` above zero.
  for (float step = 0; step < 26; ++step) {
    const float near = std::pow(1 - step / 28, 2.0f);
    // The remainder is 0 or 1 in turn, which puts the prints 10 pixels to the left and right of
    // the track at the front and less further off.
    const Vec2 print{700 - 330 * near + 26 * std::sin(near * 7) + (std::fmod(step, 2.0f) - 0.5f) * 20 * near,
                     644 + 250 * near};
    canvas.Fill(Shape::Ellipse(print, Vec2{9, 4} * (near + 0.2f), -20).Blurred(1), {0x8C4030, 0.6f});
  }
  // The smallest balloon comes first and has the most haze, so that the three seem to hang at
  // different distances.
  PaintBalloon(canvas, {420, 330}, 26, {0x3C8CB4, 0xFCF0DC}, {0xE8D0B8, 0.4f});
  PaintBalloon(canvas, {1040, 300}, 46, {0xF8B830, 0x20848C}, {0xD8CCBC, 0.2f});
  PaintBalloon(canvas, {720, 240}, 124, {0xE8442C, 0xFCF0DC, 0xF8A428, 0xFCF0DC}, {0xD8CCBC, 0.02f});
  return canvas.Finish();
}

}  // namespace velmix::painting
