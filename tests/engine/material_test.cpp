/*
 * Runs the LUT material on small bitmaps and compares the pixels that come out, first where there
 * is nothing to do, then for strength, green direction and rotation. A material is made from a
 * texture and a strength, can be changed later through floats and keywords, and is applied with
 * the fixture's engine. Expected values are worked out by hand or, for rotation, made by turning
 * the unrotated result pixel by pixel.
 */
#include <cmath>

#include "common/lut_material.h"
#include "engine/color/lut_strip.h"
#include "engine/image/noise.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using namespace lut_shader;

SharedBitmap Speckles(Size size) {
  Bitmap picture(size);
  int index = 0;
  for (std::uint8_t& byte : picture.bytes()) byte = static_cast<std::uint8_t>(WhiteNoise(index++, 0) * 256);
  return Share(std::move(picture));
}

TexturePtr Negative() {
  // Two levels are enough, since the negative is linear and the values between them come from
  // interpolation.
  return MakeTexture(BakeLutStrip(2, [](Rgb colour) { return Rgb::Grey(1) - colour; }));
}

using LutMaterial = EngineTest;

TEST_F(LutMaterial, HandsBackThePictureWhenThereIsNothingToDo) {
  const SharedBitmap picture = Speckles({5, 3});
  for (const MaterialPtr& material :
       {MakeLutMaterial(), MakeLutMaterial(MakeNeutralLut(), 0.7f), MakeLutMaterial(Negative(), 0),
        MakeLutMaterial(Negative(), NAN), MakeLutMaterial(MakeRenderTarget({4, 2})),
        MakeLutMaterial(MakeTexture(Bitmap({1, 1}, {}))),
        MakeLutMaterial(MakeTexture(Bitmap({15, 4}, {})))}) {
    EXPECT_EQ(material->Apply(picture, engine()), picture);
  }
}

TEST_F(LutMaterial, MixesByStrengthAndReadsGreenAsItsKeywordsSay) {
  const SharedBitmap picture = Share(Bitmap({1, 1}, {255, 55, 0, 77}));
  const MaterialPtr material = MakeLutMaterial(Negative(), 0.2f);
  EXPECT_EQ(material->Apply(picture, engine())->at(0, 0), (Rgba{204, 84, 51, 77}));

  // Strength 3 acts as 1. Green 55 is now read from the other end, as 200, and the negative turns
  // that back into 55.
  material->SetFloat(kLutContribution, 3);
  material->DisableKeyword(kGreenInverse);
  material->EnableKeyword(kGreenDirect);
  EXPECT_EQ(material->Apply(picture, engine())->at(0, 0), (Rgba{0, 55, 255, 77}));
  EXPECT_THROW(material->SetFloat(kLutTex, 1), std::invalid_argument);
}

TEST_F(LutMaterial, SnapsToQuarterTurnsClockwise) {
  const SharedBitmap picture = Speckles({301, 135});  // several bands, and no whole number of tiles
  // Angles go to the nearest quarter, wrapped into 0 to 3: 7.9 is about 5.03 quarters, so 1, and
  // -1.58 is about -1, so 3.
  const std::pair<float, int> cases[] = {{0.3f, 0},   {1.58f, 1},  {3.16f, 2},
                                         {-3.16f, 2}, {-1.58f, 3}, {7.9f, 1}};
  for (const bool graded : {false, true}) {
    for (const auto& [radians, turns] : cases) {
      SCOPED_TRACE(radians);
      const MaterialPtr material = MakeLutMaterial(graded ? Negative() : nullptr);
      Bitmap expected = material->Apply(picture, engine())->Clone();
      for (int turn = 0; turn < turns; ++turn) {
        Bitmap turned({expected.height(), expected.width()});
        for (int y = 0; y < expected.height(); ++y) {
          // Clockwise, the top row becomes the right-hand column: of 301 x 135, pixel (0, 0) goes
          // to (134, 0).
          for (int x = 0; x < expected.width(); ++x) turned.at(turned.width() - 1 - y, x) = expected.at(x, y);
        }
        expected = std::move(turned);
      }
      material->SetFloat(kRotate, radians);
      const SharedBitmap result = material->Apply(picture, engine());
      EXPECT_EQ(result->size(), expected.size());
      EXPECT_TRUE(std::ranges::equal(result->pixels(), expected.pixels()));
    }
  }
}

TEST(StripShape, IsAHeightOfTheWholePartOfTheWidthsRoot) {
  // 33 * 33 is 1089 and 34 * 34 is 1156, so widths from 1089 to 1155 fit a height of 33.
  EXPECT_TRUE(HasStripShape(MakeRenderTarget({1089, 33})));
  EXPECT_TRUE(HasStripShape(MakeRenderTarget({1155, 33})));
  EXPECT_FALSE(HasStripShape(MakeRenderTarget({1088, 33})));
  EXPECT_FALSE(HasStripShape(nullptr));
}

}  // namespace
}  // namespace velmix
