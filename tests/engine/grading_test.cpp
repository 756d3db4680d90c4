/*
 * Checks the colour steps one by one on single colours, then the vintage filter on a small
 * picture. Steps are functions from colour to colour that Chain joins and BakeLutStrip samples
 * into a strip; comparisons are made after rounding to 8-bit pixels.
 */
#include "engine/color/grading.h"

#include "engine/color/lut_strip.h"
#include "engine/color/vintage_filter.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using namespace grading;

TEST(Grading, StepsAtRestChangeNothing) {
  // Each step gets the arguments at which it should do nothing; the strip must equal that of an
  // empty chain, pixel for pixel.
  const Step rest = Chain({Exposure(0), WhiteBalance(0), Contrast(0), Curve({{0, 0}, {0.3f, 0.3f}, {1, 1}}),
                           LiftGammaGain({}, {}, {}), Fade(0), Saturation(1), Vibrance(1), SplitTone({}, {}),
                           Hue({0, 360}, {}), Tritone(0, 0, 0, 0)});
  EXPECT_TRUE(std::ranges::equal(BakeLutStrip(6, rest).pixels(), BakeLutStrip(6, Chain({})).pixels()));
}

TEST(Grading, StepsDoWhatTheirNamesSay) {
  struct Case {
    const char* what;
    Step step;
    std::uint32_t in, out;
  };
  // The stop is halved in linear light, so white becomes 255 * 0.5^(1/2.2) = 186, or 0xBA. The
  // curve takes 0x33 = 0.2 to 0.6 = 0x99, and the fade maps 0 and 0xFF in each channel to that
  // channel of its two end colours.
  const Case cases[] = {
      {"a stop halves the light", Exposure(-1), 0xFFFFFF, 0xBABABA},
      {"brightening keeps white", Exposure(2), 0xFFFFFF, 0xFFFFFF},
      {"contrast keeps its pivot", Contrast(1, 0.4f), 0x666666, 0x666666},
      {"contrast deepens shadows", Contrast(1, 0.4f), 0x333333, 0x222222},
      {"a curve meets its points", Curve({{0, 0}, {0.2f, 0.6f}, {1, 1}}), 0x3300FF, 0x9900FF},
      {"a plateau does not overshoot", Curve({{0, 0}, {0.1f, 0.8f}, {0.9f, 0.8f}, {1, 1}}), 0x3380CC,
       0xCCCCCC},
      {"a fade moves both ends", Fade(0x102030, 0xF0E0D0), 0x00FF00, 0x10E030},
      {"a range reaches across 0", Hue({350, 40}, {0}), 0x804C55, 0x585858},
      {"a range spares other hues", Hue(kGreens, {0}), 0x4060C0, 0x4060C0},
      {"toning keeps black", SplitTone({200, 1}, {30, 1}), 0x000000, 0x000000},
      {"skin is spared", SparingSkin(Saturation(0), 1), 0xE0A27E, 0xE0A27E},
  };
  for (const Case& c : cases) EXPECT_EQ(ToPixel(c.step(Rgb::Hex(c.in))), ToPixel(Rgb::Hex(c.out))) << c.what;
}

using Vintage = EngineTest;

TEST_F(Vintage, GradesByPresetAndAmountAndOnlyWhenSomethingChanged) {
  auto& filter = scene().Add<VintageFilter>();
  const SharedBitmap green = Share(Bitmap({2, 2}, {20, 200, 20}));
  // Presets count from 1. Outside the range the very same bitmap comes back, not a copy.
  for (const int none : {0, -1, kVintagePresetCount + 1}) {
    filter.preset = none;
    EXPECT_EQ(filter.OnRenderImage(green), green);
  }

  filter.preset = 13;
  // The checks below need a preset that removes all colour, so a reordered list should stop the
  // test here.
  ASSERT_EQ(VintagePresetName(13), "Newsreel");
  const SharedBitmap graded = filter.OnRenderImage(green);
  const std::uint8_t grey = graded->at(0, 0).g;
  EXPECT_EQ(graded->at(0, 0), (Rgba{grey, grey, grey}));
  EXPECT_GT(grey, 100);  // with green read upside down it would be nearly black
  // The same input and settings must return the earlier result by pointer; changing Amount below
  // has to make a new one.
  EXPECT_EQ(filter.OnRenderImage(green), graded);

  filter.Amount = 0.5f;
  // Half strength lies midway between the source's red, 20, and the full result, give or take the
  // rounding.
  EXPECT_NEAR(filter.OnRenderImage(green)->at(0, 0).r, (20 + grey) / 2.0, 1);
}

}  // namespace
}  // namespace velmix
