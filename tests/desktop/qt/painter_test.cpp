/*
 * Paints small draw lists into bitmaps and judges the result by its pixels. Where the outcome is
 * exact, single pixels are compared; for curves and text, the drawing is reduced to an area and a
 * bounding box, which are held against geometry or against another drawing. Text is shaped first
 * and painted afterwards, so the same shaped text can be measured, asked for carets and drawn
 * several times. The fixture's helpers paint on opaque black, which the measuring relies on to
 * tell ink from background.
 */
#include <algorithm>
#include <numbers>

#include "engine/io/files.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

constexpr Rgba kBack{0, 0, 0};
// Larger than every bitmap painted here, the widest being 1200 by 400, so this clip cuts nothing
// off.
constexpr Clip kEverywhere{.bounds = {0, 0, 4000, 4000}};

/// The pixels that differ from the background: their bounds, and their red summed as whole pixels.
struct Ink {
  Rect bounds;
  double area = 0;
};

// A half-covered white pixel adds about 0.5 to the area, so smoothed edges count by their
// coverage. Only red is summed: blue ink widens the bounds but adds no area. Right and bottom are
// exclusive. Without any ink the bounds come out with a negative width and height, so they mean
// something only for a picture that has some.
Ink InkOf(const Bitmap& picture) {
  int left = picture.width(), top = picture.height(), right = 0, bottom = 0;
  double area = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.at(x, y) == kBack) continue;
      area += picture.at(x, y).r / 255.0;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
  }
  return {{float(left), float(top), float(right - left), float(bottom - top)}, area};
}

// The seed is fixed, so two calls with the same arguments give the same picture.
Bitmap Varied(Size size, bool opaque) {
  Bitmap picture(size);
  std::uint32_t state = 1;
  for (std::uint8_t& byte : picture.bytes()) byte = (state = state * 1664525 + 1013904223) >> 24;
  for (Rgba& pixel : picture.pixels()) pixel.a = opaque ? 255 : pixel.a;
  return picture;
}

class Painting : public QtEngineTest {
 protected:
  Bitmap Painted(Size size, const DrawList& ops) {
    Bitmap target(size, kBack);
    painter.Paint(ops, target);
    return target;
  }

  // Any runs in `style` are replaced by a single one of this text and size.
  std::shared_ptr<const ShapedText> Set(std::string text, Paragraph style = {}, float size = 20) {
    style.runs = {{.text = std::move(text), .size = size}};
    return painter.ShapeText(style);
  }

  // The canvas grows with `scale`, so an enlarged text has the same room around it and its bounds
  // can be divided by the scale. The text's own colour becomes white, to make red measure
  // coverage.
  Ink InkOfText(TextShape shape, float scale = 1) {
    shape.color = kWhite;
    return InkOf(Painted({int(300 * scale), int(100 * scale)},
                         {{shape, Transform::Scaling({scale, scale}), kEverywhere}}));
  }
};

TEST_F(Painting, BlendsStraightAlphaAndLeavesOtherPixelsBitForBit) {
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque);
    const Bitmap before = Varied({16, 16}, opaque);
    Bitmap target = before.Clone();
    // The pixel is set in the target and also kept, as the expected mixture below is computed from
    // it.
    const Rgba under = target.at(12, 12) = {0, 0, 200, std::uint8_t(opaque ? 255 : 128)};
    painter.Paint(
        DrawList{{BoxShape{.rect = {2, 2, 3, 3}, .fill = Color::Hex(0xFF8010)}, {}, kEverywhere},
                 {BoxShape{.rect = {12, 12, 1, 1}, .fill = Color::Hex(0xFF0000)}, {}, kEverywhere, 0.5f}},
        target);

    // The usual rule for laying one colour over another, with the result divided by its alpha.
    // Over an opaque pixel, alpha is 1, red about 128 and blue 100. Over an alpha of 128, the sum
    // is about 0.75, which gives red about 170 and blue about 67.
    const double alpha = 0.5 + 0.5 * under.a / 255;
    EXPECT_NEAR(target.at(12, 12).r, 255 * 0.5 / alpha, 2);
    EXPECT_NEAR(target.at(12, 12).b, 200 * (alpha - 0.5) / alpha, 2);
    EXPECT_NEAR(target.at(12, 12).a, 255 * alpha, 2);
    // The blended pixel is put back, so that the loop can demand exact equality for everything
    // outside the box.
    target.at(12, 12) = before.at(12, 12);
    for (int i = 0; i < 256; ++i) {
      const bool inBox = Rect{2, 2, 3, 3}.Contains({float(i % 16), float(i / 16)});
      ASSERT_EQ(target.pixels()[i], (inBox ? Rgba{255, 128, 16} : before.pixels()[i])) << i;
    }
  }
}

TEST_F(Painting, CopiesAPictureThatLiesPixelOnPixelExactly) {
  const SharedBitmap picture = Share(Varied({33, 21}, true));
  // The size in points times 1.7 gives 33 by 21 pixels again, but only up to float rounding, which
  // must not lead to smoothing.
  const ImageShape inPoints{picture, {0, 0, 33 / 1.7f, 21 / 1.7f}};
  const Transform scale = Transform::Scaling({1.7f, 1.7f});
  const Bitmap upright = Painted({33, 21}, {{inPoints, scale, kEverywhere}});
  const Bitmap turned = Painted(
      {21, 33}, {{inPoints, Transform::Translation({21, 0}) * Transform::Rotation(90) * scale, kEverywhere}});
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 33; ++x) {
      ASSERT_EQ(upright.at(x, y), picture->at(x, y));
      // The quarter turn takes (x, y) to (-y, x), and the shift by 21 brings that back into view.
      // A pixel covers the step from y to y + 1, so its column is 20 - y.
      ASSERT_EQ(turned.at(20 - y, x), picture->at(x, y));
    }
  }
}

TEST_F(Painting, TintsACopyOfThePicture) {
  const SharedBitmap picture = Share(Bitmap({2, 2}, {200, 100, 50}));
  const auto tinted = [&](Color tint) {
    return Painted({8, 8}, {{ImageShape{picture, {0, 0, 8, 8}, tint}, {}, kEverywhere}}).at(0, 7);
  };
  // Each channel is multiplied: 200 * 0.5, 100 * 1 and 50 * 0. The white tint comes second, to
  // show that the first one left the shared picture as it was.
  EXPECT_EQ(tinted({0.5f, 1, 0, 1}), (Rgba{100, 100, 0}));
  EXPECT_EQ(tinted(kWhite), (Rgba{200, 100, 50}));
}

TEST_F(Painting, CurvesAndRoundedClipsCoverTheirTrueArea) {
  // The area of a circle of radius 20, about 1257 pixels, from which the other expectations are
  // derived.
  constexpr double kDisc = std::numbers::pi * 20 * 20;
  const Rect square{5, 5, 40, 40};
  const Path line{{PathSegment::Kind::kMove, {{{10, 10}}}}, {PathSegment::Kind::kLine, {{{34, 42}}}}};
  // A radius of 99 is limited to half the side, 20. The ring's border lies inside the box, leaving
  // a hole of radius 10, a quarter of the disc. The stroke runs 24 across and 32 down, so it is 40
  // long and covers 400; its two round ends form a circle of radius 5, a sixteenth of the disc.
  const struct {
    const char* name;
    DrawOp op;
    double area;
  } cases[] = {
      {"disc", {BoxShape{.rect = square, .radius = 99, .fill = kWhite}, {}, kEverywhere}, kDisc},
      {"ring",
       {BoxShape{.rect = square, .radius = 20, .borderWidth = 10, .border = kWhite}, {}, kEverywhere},
       kDisc * 0.75},
      {"clip",
       {BoxShape{.rect = {0, 0, 50, 50}, .fill = kWhite}, {}, {kEverywhere.bounds, square, 20}},
       kDisc},
      {"half a clip",
       {BoxShape{.rect = {0, 0, 50, 50}, .fill = kWhite}, {}, {{0, 0, 25, 50}, square, 20}},
       kDisc / 2},
      {"stroke",
       {PathShape{.path = line, .stroke = kWhite, .strokeWidth = 10}, {}, kEverywhere},
       400 + kDisc / 16},
  };
  for (const auto& [name, op, area] : cases) {
    SCOPED_TRACE(name);
    const Bitmap picture = Painted({50, 50}, {op});
    EXPECT_NEAR(InkOf(picture).area, area, area * 0.015);
    // A hard-edged shape could have the right area too, so some pixels must be partly covered.
    EXPECT_GT(
        std::ranges::count_if(picture.pixels(), [](Rgba pixel) { return pixel.r > 30 && pixel.r < 225; }),
        20);
  }
}

TEST_F(Painting, TextIsTheSameDrawingAtEveryScale) {
  const auto text = Set("Golden hour by the harbour wall", {.align = TextAlign::kCentre, .width = 180});
  // Twice the height of one line shows that the text wraps at 180, so the checks below cover two
  // centred lines.
  EXPECT_NEAR(text->size().y, 2 * Set("G")->size().y, 0.01);
  const Ink small = InkOfText({text}), large = InkOfText({text}, 4);
  EXPECT_NEAR(small.bounds.centre().x, 90, 1.5);
  EXPECT_NEAR(large.bounds.width / 4, small.bounds.width, 2);
  EXPECT_NEAR(large.bounds.height / 4, small.bounds.height, 2);
  EXPECT_NEAR(large.area / 16, small.area, small.area * 0.04);
}

TEST_F(Painting, TextFitsItsOwnWidthOrEndsInAnEllipsis) {
  const auto whole = Set("Teal and orange", {}, 13);
  // A text given exactly its own width must not wrap through rounding.
  EXPECT_EQ(Set("Teal and orange", {.width = whole->size().x}, 13)->size(), whole->size());

  const auto cut =
      Set("Teal and orange", {.width = Set("Teal and or…", {}, 13)->size().x + 1, .maxLines = 1}, 13);
  // The areas are compared exactly, since the shortened text should be the same drawing as one
  // typed with the ellipsis.
  EXPECT_EQ(InkOfText({cut}).area, InkOfText({Set("Teal and or…", {}, 13)}).area);
  EXPECT_EQ(Set("a\nb\nc", {.maxLines = 2})->size().y, Set("a\nb")->size().y);
  EXPECT_EQ(Set("word", {.width = 1, .maxLines = 1})->characterCount(), 1);
}

TEST_F(Painting, CaretsStandBetweenTheCharactersThatAReaderSees) {
  const std::string typed = "e\u0301é \U0001F600\nx";
  const auto text = Set(typed);
  // The offsets are bytes of UTF-8: the accented pair ends at 3, the single é at 5, the space at
  // 6, the emoji at 10 and the line break at 11. Space and line break are not counted as
  // characters.
  EXPECT_EQ(text->characterCount(), 4);
  for (const int offset : {0, 3, 5, 6, 10, 11, 12})
    EXPECT_EQ(text->OffsetAt(text->Caret(offset).centre()), offset);
  // Offset 1 lies between the letter and its combining accent, where no caret can stand, so it
  // falls back to the start.
  EXPECT_EQ(text->Caret(1), text->Caret(0));
  EXPECT_EQ(text->Caret(11).origin(), (Vec2{0, text->Caret(0).height}));
  EXPECT_NEAR(Set("")->Caret(0).height, 24, 1);
  // A line break at the very end opens a new line, although nothing stands on it.
  EXPECT_EQ(Set("a\n")->Caret(2).origin(), text->Caret(11).origin());
}

TEST_F(Painting, PosesMoveOneCharacterEach) {
  const auto text = Set("I q\u0301 I");
  const Ink letter = InkOfText({Set("I")});
  const CharacterPose hidden{.opacity = 0};
  // Three poses serve the three visible characters; spaces take none, and the accented letter
  // takes one. Doubling the size makes four times the area, and the centre moves by the offset
  // alone, so the scaling leaves it in place.
  const Ink first = InkOfText({.text = text, .poses = {{.offset = {30, 20}, .scale = 2}, hidden, hidden}});
  EXPECT_NEAR(first.area, letter.area * 4, letter.area * 0.1);
  EXPECT_NEAR(first.bounds.centre().x, letter.bounds.centre().x + 30, 1);
  EXPECT_NEAR(first.bounds.centre().y, letter.bounds.centre().y + 20, 1);

  const Ink last = InkOfText({.text = text, .poses = {hidden, hidden, {.rotation = 90}}});
  EXPECT_NEAR(last.bounds.width, letter.bounds.height, 1.5);
  // The last letter starts at byte 6, as the combining accent takes two bytes.
  EXPECT_GT(last.bounds.centre().x, text->Caret(6).x);
}

TEST_F(Painting, AMovingTextLooksTheSameWhateverWasDrawnBefore) {
  // This one text is drawn through all the rounds, while its counterpart is shaped anew each time,
  // so anything left over from an earlier transform or colour would show as a difference.
  const auto used = Set("Wave");
  for (const Transform& transform : {Transform{}, Transform::Scaling({2, 2}), Transform::Rotation(10)}) {
    for (const Color color : {kWhite, Color::Hex(0xFF0000, 0.5f)}) {
      for (const Vec2 offset : {Vec2{-3.25f, 4.5f}, Vec2{6.75f, -5.5f}, Vec2{-3, 4}}) {
        const auto drawn = [&](const auto& text, float scale) {
          const TextShape shape{text, {0, 0}, color, {4, {.offset = offset, .scale = scale}}};
          return Painted({120, 60}, {{shape, transform, kEverywhere}});
        };
        // A character that is scaled at all is filled from its outline each time.
        const Bitmap outlined = drawn(Set("Wave"), 1.0001f), copied = drawn(used, 1);
        // The two ways of drawing smooth their edges a little differently, so each channel may be
        // off by up to 48.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 48; };
        EXPECT_TRUE(std::ranges::equal(copied.bytes(), outlined.bytes(), near));
      }
    }
  }
}

TEST_F(Painting, RunsWeightsAndLoadedFontsChangeTheText) {
  const auto runs = painter.ShapeText({.runs = {{"I", 40, Color::Hex(0x0000FF)}, {"I", 20}}});
  // The blue run adds no red, so only the smaller letter is measured. In width the run of size 40
  // counts double, which makes three letters in all.
  EXPECT_NEAR(InkOfText({runs}).area, InkOfText({Set("I")}).area, 1);
  EXPECT_NEAR(runs->size().x, Set("I")->size().x * 3, 0.1);

  double lighter = 0;
  for (const auto weight :
       {FontWeight::kRegular, FontWeight::kMedium, FontWeight::kSemiBold, FontWeight::kBold}) {
    const double area = InkOfText({Set("Look", {.weight = weight})}).area;
    // The exchange hands back the previous weight's area while storing the new one, so each weight
    // must have over 5 percent more ink than the one before.
    EXPECT_GT(area, std::exchange(lighter, area) * 1.05);
  }

  const Bytes file = *ReadFile(VELMIX_DATA_DIR "/resources/typeface/Inter-BoldItalic.otf");
  const auto font = painter.LoadFont("Slanted", file);
  ASSERT_TRUE(font);
  // The loaded font is asked for without weight or slant, and must bring both by itself.
  EXPECT_EQ(InkOfText({Set("Look", {.font = *font})}).area,
            InkOfText({Set("Look", {.weight = FontWeight::kBold, .italic = true})}).area);
  EXPECT_FALSE(painter.LoadFont("Broken", ByteView(file).first(100)));
}

}  // namespace
}  // namespace velmix
