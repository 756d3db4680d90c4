/*
 * Paints a profile portrait by stacking soft and crisp shapes on a canvas. Point lists are written
 * in the figure's own units and mapped by its place, and Line scales its stroke widths to match.
 * PaintAll fixes the order, because later shapes cover earlier ones: skin first, then features and
 * dress, with the hair partly behind and partly in front. Tones are looked up by position in the
 * figure's ramps. The hair methods share one run of dice with a fixed seed, so the same figure
 * gets the same strands.
 */
#include "server/generator/looks/painting/figure.h"

#include <cmath>

namespace velmix::painting {
namespace {

// Adjacent literals join into one string, so each piece but the last ends in a blank. Without it,
// 25,323 and 27,334 would run together as 25,32327,334.
constexpr std::string_view kSilhouette =
    "66,62 46,106 38,152 41,182 32,210 16,238 6,257 11,271 28,280 27,291 20,303 23,311 31,316 31,316 25,323 "
    "27,334 39,346 38,368 44,387 64,398 100,394 134,390 156,412 170,462 172,512 150,560 108,620 78,700 "
    "70,860 "
    "70,860 470,860 470,860 452,660 410,570 335,505 298,450 288,390 300,330 350,230 350,110 290,30 190,6 "
    "110,24";

class Portraitist {
 public:
  Portraitist(Canvas& canvas, const Figure& figure) : canvas_(canvas), figure_(figure) {}

  void PaintAll() {
    const bool curls = figure_.style == Figure::Hair::kCurls;
    // The mass of hair behind the head goes down before the skin, which then covers its middle.
    if (curls) PaintCurls(Shape::Disc(At(238, 92), 222 * scale_));
    PaintSkin();
    PaintEye();
    PaintNoseAndLips();
    PaintDress();
    if (curls) {
      // These curls overlap the skin and the dress, and come before the ear so that the ear and
      // its hoop stay in front.
      PaintCurls(
          Blob("66,62 104,80 134,124 162,176 184,212 204,186 244,192 258,256 292,312 380,240 380,50 200,-40 "
               "84,4"));
    }
    PaintEar();
    // Loose hair comes last and may fall over the ear, the neck and the dress.
    if (!curls) PaintWindblownHair();
  }

 private:
  Vec2 At(float x, float y) const { return figure_.place.Map(Vec2{x, y}); }
  Shape Blob(std::string_view points) const { return Shape::Blob(Points(points, figure_.place)); }
  // Mapping the points does not touch the widths, so these are scaled by hand.
  Shape Line(std::string_view points, float start, float middle, float end) const {
    return Shape::Stroke(Points(points, figure_.place), start * scale_, middle * scale_, end * scale_);
  }
  // Takes the colour from the ramp and replaces the alpha found there with `opacity`.
  Ink Skin(float light, float opacity = 1) const { return {Sample(figure_.skin, light).colour, opacity}; }
  /// A soft touch of the brush that stays on the skin.
  void Model(const Shape& shape, int softness, const Paint& paint) {
    // Blurs first and cuts to the body afterwards; the other way round, the softness would leak
    // past the profile.
    canvas_.Fill(shape.Blurred(softness).Within(body_), paint);
  }

  void PaintSkin() {
    canvas_.Fill(
        body_,
        Radial(At(20, 220), {{0, Skin(0.76f)}, {170, Skin(0.66f)}, {330, Skin(0.52f)}, {600, Skin(0.6f)}}));
    // The shadow of the jaw is crisp above and melts into the neck.
    const Shape neck =
        Blob("84,399 84,399 132,380 178,346 204,296 212,250 212,250 340,250 340,250 460,640 60,640")
            .Blurred(4);
    // The fade comes from the shadow's own blur of 16. The crisp edge comes from cutting it with
    // the neck, which is blurred by just 4.
    Model(Blob("70,380 200,250 320,260 320,470 262,490 200,452").Blurred(16).Within(neck), 1,
          Skin(0.22f, 0.8f));
    Model(Blob("110,120 170,150 204,230 190,310 140,338 160,270 150,200"), 18, Skin(0.35f, 0.45f));
    Model(Line("246,330 222,440 188,536", 8, 22, 6), 9, Skin(0.75f, 0.4f));
    Model(Line("180,566 240,560 330,566", 8, 14, 2), 6, Skin(0.3f, 0.5f));
    Model(Line("182,582 250,578 340,582", 4, 12, 2), 5, Skin(0.9f, 0.3f));
    Model(Shape::Ellipse(At(112, 268), Vec2{46, 36} * scale_), 20, figure_.blush);
    Model(Line("70,232 104,230 146,214", 6, 22, 4), 9, Skin(0.95f, 0.5f));
    Model(Line("76,92 60,122 56,144", 14, 24, 10), 10, Skin(0.95f, 0.5f));
    Model(Shape::Disc(At(58, 368), 12 * scale_), 8, Skin(0.92f, 0.5f));
    // The rims follow the modelling, which would otherwise dull them: a broad band first, then a
    // thin brighter line over it.
    canvas_.Fill(body_.Rim({-12, -3}, 7), Skin(0.92f, 0.55f));
    canvas_.Fill(body_.Rim({-3, -1}, 1), Skin(1, 0.45f));
  }

  void PaintEye() {
    const Ink lashes = Sample(figure_.hair, 0.05f);
    Model(Blob("54,184 78,170 116,176 132,194 104,208 68,204"), 7, Skin(0.28f, 0.62f));
    Model(Shape::Ellipse(At(84, 192), Vec2{15, 7} * scale_), 3, Skin(0.88f, 0.75f));
    Model(Line("66,183 90,178 118,187", 0, 2.5f, 0), 1, Skin(0.15f, 0.45f));
    canvas_.Fill(Line("63,197 80,206 102,205 122,194", 2, 5, 0.5f), lashes);
    // Kept in the figure's units, unlike the other paths here, so that the lash offsets below are
    // in those units too. At maps the points of each lash afterwards.
    const Path lid = Smooth(Points("64,198 80,206 102,205 116,198"));
    for (std::size_t i = 0; i < lid.size(); i += 2) {
      const Vec2 root = lid[i];
      // Lashes get shorter and steeper along the lid. The first ends 12.6 to the left of its root
      // and 11.9 below it; at i = 8 the length is 12 and the tip is about 7 to the left and 10
      // below.
      const float length = 14 - static_cast<float>(i) / 4, sweep = 0.9f - static_cast<float>(i) / 26;
      const Path lash{At(root.x, root.y), At(root.x - 0.35f * sweep * length, root.y + 0.55f * length),
                      At(root.x - sweep * length, root.y + 0.85f * length)};
      canvas_.Fill(Shape::Stroke(lash, 2.2f, 1.4f, 0), lashes);
    }
    Model(Line("50,160 74,151 104,151 136,166", 7, 8.5f, 0), 1, Ink(Sample(figure_.hair, 0.2f).colour, 0.9f));
  }

  void PaintNoseAndLips() {
    Model(Line("56,204 50,234 50,256", 4, 14, 10), 7, Skin(0.4f, 0.4f));
    Model(Line("14,270 30,277 48,274", 3, 8, 3), 3, Skin(0.3f, 0.55f));
    Model(Line("44,250 53,262 46,274", 0, 3.5f, 0), 2, Skin(0.2f, 0.6f));
    Model(Line("22,270 31,267 41,271", 1, 5, 1), 1, Skin(0, 0.8f));
    Model(Line("36,344 48,342 60,332", 6, 7, 0), 3, Skin(0.28f, 0.55f));
    Model(Shape::Disc(At(66, 314), 5 * scale_), 4, Skin(0.25f, 0.6f));

    Model(Blob("20,316 62,314 62,314 50,329 34,339 18,334"), 1, figure_.lips);
    // The upper lip is the lip ink taken a quarter of the way to the deepest skin tone, so it
    // reads as turned from the light. The line between the lips goes over both, and the highlight
    // last.
    Model(Blob("14,300 28,299 44,308 63,314 63,314 44,317 28,317 16,312"), 1,
          Blend(figure_.lips, Skin(0), 0.25f));
    Model(Line("28,316 44,317 58,315 67,311", 2.4f, 2.4f, 0.5f), 0, Blend(figure_.lips, 0x200408, 0.7f));
    Model(Line("28,324 34,325 43,323", 2, 4.5f, 0), 2, {0xFFF0E8, 0.55f});
  }

  void PaintEar() {
    const Shape ear = Blob("194,222 204,198 226,194 238,216 232,248 216,274 202,278 195,258");
    Model(Blob("204,210 240,196 248,230 226,284 204,286"), 5, Skin(0.15f, 0.6f));
    // Fades in from clear to opaque over 14 units, so the front of the ear grows out of the cheek
    // without an edge. Stops are in canvas coordinates, hence At, and must rise, so `place` may
    // not mirror the figure.
    canvas_.Fill(ear, Horizontal({{At(192, 235).x, Skin(0.5f, 0)}, {At(206, 235).x, Skin(0.6f)}}));
    Model(Line("205,218 218,204 229,216 221,246", 1, 5, 1), 2, Skin(0.22f, 0.7f));
    Model(Blob("203,230 214,226 216,244 206,252"), 2, Skin(0.12f, 0.75f));

    Path hoop;
    // Sixteen points from -84 to 246 degrees. The 30 degrees left open lie around the top, where
    // the hoop meets the lobe.
    for (float angle = -84; angle <= 250; angle += 22) {
      const Vec2 point = Vec2{210, 308} + Heading(angle) * Vec2{25, 38};
      hoop.push_back(At(point.x, point.y));
    }
    canvas_.Fill(Shape::Stroke(hoop, 3.5f, 7, 3.5f),
                 Radial(At(184, 292), {{0, 0xFFF6CC}, {22, 0xF0B848}, {46, 0xA86A1C}, {66, 0xF4C860}}));
  }

  void PaintDress() {
    const Shape dress = Blob(
        "112,604 112,604 170,636 250,622 312,560 338,500 338,500 416,562 462,660 482,870 482,870 60,870 "
        "60,870 70,696");
    // A blurred shadow on the skin, laid before the dress so that just its soft edge shows around
    // the cloth.
    Model(dress, 7, Skin(0.15f, 0.8f));
    // Pixels are taken back to the figure's units, so the folds and the shading move, turn and
    // grow with her.
    const Transform onDress = figure_.place.Inverse();
    canvas_.Fill(dress, [&](Vec2 p) {
      const Vec2 at = onDress.Map(p);
      const Vec2 fromShoulder = at - Vec2{380, 440};
      // Noise in polar coordinates about the shoulder: it changes quickly with the angle and
      // slowly with the distance, which draws folds that fan out from there.
      const float folds =
          FractalNoise(std::atan2(fromShoulder.y, fromShoulder.x) * 11, Length(fromShoulder) / 260, 2);
      // Darkens from left to right: before the folds, x = 70 gives a tone of about 0.84 and x =
      // 480 gives 0.2.
      return Sample(figure_.dress, 0.95f - at.x / 640 + 0.6f * (folds - 0.5f));
    });
    canvas_.Fill(dress.Rim({-5, -4}, 2), Ink(Sample(figure_.dress, 1).colour, 0.7f));
  }

  /// Locks that lie between three guide curves, each made of strands that share its wave and its sheen.
  void PaintWindblownHair() {
    // The three guides need eight points each, as strands pair them by index, divide by 7 and use
    // points 6 and 7 by number.
    const Path outer = Points("62,70 94,18 194,-20 314,12 396,116 452,262 560,366 720,400", figure_.place);
    const Path middle = Points("62,72 116,52 200,48 288,92 348,198 404,346 510,462 690,520", figure_.place);
    const Path inner = Points("62,72 102,116 156,166 224,204 262,292 282,420 364,556 520,660", figure_.place);
    Model(Shape::Stroke(inner, 6, 50, 10), 9, Skin(0.12f, 0.6f));
    // `across` picks the place between the guides: -1 is the inner one, 0 the middle and 1 the
    // outer. The result is in canvas coordinates.
    const auto strand = [&](float across, float wave, float length) {
      Path path;
      for (std::size_t i = 0; i < middle.size(); ++i) {
        const float t = static_cast<float>(i) / 7;
        const Vec2 guide = Mix(middle[i], across < 0 ? inner[i] : outer[i], std::abs(across));
        // The sway grows with the square of t: none at the root, up to 12.5 halfway and up to 50
        // at the end.
        path.push_back(guide + Vec2{0.5f, -1} * (50 * t * t * std::sin(wave + 10 * t)));
      }
      path.front() = path.front() + Vec2{3, -5} * dice_(-0.5f, 1);
      // Shortens the strand by pulling its last point back: 0 would end it at point 6, and 1
      // leaves its full length.
      path.back() = Mix(path[6], path[7], length);
      return path;
    };
    // Broad dark strokes lie under the locks, so gaps between strands show hair and not skin. The
    // limit of 0.85 leaves room for rounding, so that the stroke at 0.8 is painted.
    for (float across = -0.8f; across < 0.85f; across += 0.1f) {
      canvas_.Fill(Shape::Stroke(strand(across, 2 * across, 0.3f), 4, 34, 0), Sample(figure_.hair, 0.12f));
    }
    constexpr int kLocks = 110;
    for (int lock = 0; lock < kLocks; ++lock) {
      // 37 and 110 share no factor, so the 110 places are each taken once but in scattered order:
      // 0, 37, 74, 1 and so on. Painted in sequence, the locks would overlap like shingles.
      const float across = 2.06f * static_cast<float>(lock * 37 % kLocks) / kLocks - 1.03f,
                  wave = 2 * across + dice_(-0.8f, 0.8f), tone = dice_(-0.14f, 0.14f);
      for (int i = 0; i < 9; ++i) {
        const float light = tone + 0.1f * across + dice_(-0.08f, 0.08f), shift = dice_(-16, 16) + 150 * tone;
        // One draw from the dice, as arguments have no fixed order. The length comes from
        // WhiteNoise, which depends on nothing but its arguments.
        const Path path = strand(across + dice_(-0.06f, 0.06f), wave + 0.05f * static_cast<float>(i),
                                 0.3f + WhiteNoise(lock, i) * 0.7f);
        canvas_.Fill(Shape::Stroke(path, 0.5f, i < 2 ? 11 : 2, 0), [&](Vec2 p) {
          // Bands of sheen by distance from the root, the first bright one at about 130 units.
          // `shift` moves it from strand to strand and makes the band ragged.
          const float sheen = std::cos((Length(p - path[0]) + shift - 130 * scale_) / (42 * scale_));
          // Multiplying by the absolute value keeps the sign but narrows the bands: a sheen of 0.5
          // counts as 0.25 and adds 0.06 to the tone.
          return Ink(Sample(figure_.hair, 0.42f + light + 0.24f * sheen * std::abs(sheen)).colour, 0.75f);
        });
      }
    }
    // Stray hairs catch the light, and soften the outline.
    for (int i = 0; i < 36; ++i) {
      // A third of the stray hairs run along the inner guide and the rest along the outer one.
      const float across = i % 3 == 0 ? dice_(-1.2f, -0.9f) : dice_(0.85f, 1.3f);
      canvas_.Fill(Shape::Stroke(strand(across, dice_(0, 6), 1), 0, 1.1f, 0),
                   Ink(Sample(figure_.hair, 0.72f).colour, 0.5f));
    }
  }

  /// Covers a region with small coils, which catch more light towards the upper left.
  void PaintCurls(const Shape& region) {
    // A soft shadow on the skin, then a solid dark base, so that nothing pale shows between the
    // coils.
    Model(region, 6, Skin(0.1f, 0.7f));
    canvas_.Fill(region, Sample(figure_.hair, 0.1f));
    const Vec2 centre = At(238, 92);
    for (int i = 0; i < 9000; ++i) {
      const Vec2 from = dice_.Around({}, {1, 1});
      const Vec2 at = centre + from * (230 * scale_);
      // Coils are scattered over a whole disc, and those whose centre is less than half covered by
      // the region are dropped.
      if (region.at(static_cast<int>(at.x), static_cast<int>(at.y)) < 0.5f) continue;
      const float size = dice_(4, 10) * scale_, turn = dice_(120, 260);
      // Light gathers at the upper left rim: at (-0.7, -0.7) the middle term adds almost 0.5, and
      // in the lower right half it adds nothing.
      const float light = 0.16f + 0.5f * Length(from) * std::max(-0.7f * from.x - 0.7f * from.y, 0.0f) +
                          0.3f * (SmoothNoise(at.x / 26, at.y / 26) - 0.4f) + dice_(-0.1f, 0.14f);
      Path coil;
      // Five points over 240 degrees, so the coil stays an open arc.
      for (float angle = 0; angle < 250; angle += 60) coil.push_back(at + Heading(turn + angle, size));
      // A disc at half the coil's light sets it off from those beneath.
      canvas_.Fill(Shape::Disc(at, size * 0.9f), Ink(Sample(figure_.hair, light * 0.5f).colour, 0.8f));
      canvas_.Fill(Shape::Stroke(coil, 0.5f, 2.6f, 0.5f), Sample(figure_.hair, light));
    }
  }

  Canvas& canvas_;
  const Figure& figure_;
  // Canvas pixels to one unit of the figure. This and body_ are initialised through figure_, so
  // they must stay declared after it.
  const float scale_ = Length(At(1, 0) - At(0, 0));
  const Shape body_ = Blob(kSilhouette);
  // The draws form one sequence: adding or removing one changes all the hair painted after it.
  Dice dice_{5};
};

}  // namespace

void PaintFigure(Canvas& canvas, const Figure& figure) { Portraitist(canvas, figure).PaintAll(); }

}  // namespace velmix::painting
