// What a colourist would check by eye, for the catalogue's looks and the vintage presets alike.

#include <gtest/gtest.h>

#include "engine/color/lut_kernel.h"
#include "engine/color/lut_strip.h"
#include "engine/color/vintage_presets.h"
#include "server/generator/looks/categories.h"

namespace velmix {
namespace {

// Lets a look be called like a function from pixel to pixel, which is all that the checks below
// need of it.
struct NamedStrip {
  std::string_view name;
  SharedBitmap strip;

  Rgba operator()(Rgba pixel) const {
    // Source and target are the same local copy, so the pixel is graded in place and the caller's
    // stays as it was.
    ReferenceLutKernel().Grade({*strip}, {&pixel, 1}, &pixel);
    return pixel;
  }
};

std::vector<NamedStrip> CatalogueLooks() {
  std::vector<NamedStrip> all;
  for (const looks::Category& category : looks::BundledCategories()) {
    for (const looks::Look& look : category.looks) {
      all.push_back({look.name, Share(BakeLutStrip(looks::kLookPoints, grading::Chain(look.recipe)))});
    }
  }
  return all;
}

// Presets are numbered from 1, so the last number is the count itself.
std::vector<NamedStrip> Presets() {
  std::vector<NamedStrip> all;
  for (int i = 1; i <= kVintagePresetCount; ++i) all.push_back({VintagePresetName(i), VintagePresetStrip(i)});
  return all;
}

Rgba Pixel(std::uint32_t hex) { return ToPixel(Rgb::Hex(hex)); }

// The largest difference in one channel, not a sum: (10, 20, 30) and (12, 15, 30) are 5 apart.
int Distance(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

constexpr std::uint32_t kSkins[] = {0xF0C8B0, 0xE0A27E, 0xB87A58, 0x7C4C34};

// The parameter is a function and not its result, so the strips are made when a test runs and not
// while the tests are being registered.
class LookQuality : public testing::TestWithParam<std::vector<NamedStrip> (*)()> {};
INSTANTIATE_TEST_SUITE_P(Bundled, LookQuality, testing::Values(CatalogueLooks, Presets));

TEST_P(LookQuality, EachHasItsOwnNameAndItsOwnPicture) {
  // Greys, sky, sea, foliage, skin, sand, brick and a night sky.
  const std::uint32_t everyday[] = {0x181818, 0x484848, 0x808080, 0xC8C8C8, 0x6CA8DC, 0x2C7C94,
                                    0x4C8438, 0x24401C, 0xE0A27E, 0xDCC080, 0xB44434, 0x282858};
  std::vector<NamedStrip> all = GetParam()();
  // The neutral strip joins the list, so a look that hardly changes the picture fails just like
  // one that copies another.
  all.push_back({"None", NeutralLutStrip()});
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(all[i].name, all[j].name);
      // The mean of the distances over the everyday colours. The divisor 12 is the length of that
      // list, and the two must change together.
      double mean = 0;
      for (const auto colour : everyday)
        mean += Distance(all[i](Pixel(colour)), all[j](Pixel(colour))) / 12.0;
      EXPECT_GE(mean, 10) << all[i].name << " is too like " << all[j].name;
    }
  }
}

TEST_P(LookQuality, GradientsStaySmoothAndKeepTheirOrder) {
  const std::pair<std::uint32_t, std::uint32_t> gradients[] = {{0x000000, 0xFFFFFF},
                                                               {0x2C74C4, 0xE8F0F4},
                                                               {0x402010, 0xFFE4CC},
                                                               {0x0C200C, 0xC4D870},
                                                               {0x30508C, 0xFCB870}};
  for (const NamedStrip& look : GetParam()()) {
    for (const auto& [from, to] : gradients) {
      SCOPED_TRACE(testing::Message() << look.name << " from " << std::hex << from);
      // The gradient's first colour is graded here and the loop adds 255 more, so each step
      // between neighbours is measured once.
      Rgba previous = look(Pixel(from));
      int largestStep = 0;
      float brightest = 0, largestDip = 0;
      for (int i = 1; i <= 255; ++i) {
        const Rgba next = look(ToPixel(Mix(Rgb::Hex(from), Rgb::Hex(to), i / 255.0f)));
        largestStep = std::max(largestStep, Distance(previous, next));
        brightest = std::max(brightest, 255 * Luma(ToRgb(next)));
        // Measured from the brightest point so far and not from the previous pixel. A slow fall of
        // 0.5 over six steps makes a dip of 3 and fails, although no single step looks wrong.
        largestDip = std::max(largestDip, brightest - 255 * Luma(ToRgb(next)));
        previous = next;
      }
      // From black to white the input rises by one level a step, so a look may stretch the
      // contrast about fourfold at its steepest before banding counts as a failure.
      EXPECT_LE(largestStep, 4);
      EXPECT_LE(largestDip, 2);
    }
  }
}

TEST_P(LookQuality, SkinStaysSkin) {
  for (const NamedStrip& look : GetParam()()) {
    for (const std::uint32_t hex : kSkins) {
      SCOPED_TRACE(testing::Message() << look.name << " on " << std::hex << hex);
      const Rgba skin = look(Pixel(hex));
      // The eye judges skin against the picture's greys, so a toned or a moonlit look may tint both.
      const Rgba grey = look(ToPixel(Rgb::Grey(Luma(Rgb::Hex(hex)))));
      // The green allowed is what the look gives to grey, plus 3. If grey turns to (100, 110,
      // 100), skin may have up to 13 more green than red. If grey turns reddish, the minimum with
      // 0 keeps the limit at 3.
      EXPECT_GE(skin.r - skin.g, std::min(grey.r - grey.g, 0) - 3) << "greener than grey";
      EXPECT_LE(skin.r - skin.b, 150) << "orange";
      // Takes the lower of green and blue, so one of them may reach the top as long as the other
      // still holds some detail.
      EXPECT_LT(std::min(skin.g, skin.b), 250) << "burnt out";
      // Asked of skin that is still clearly warm. A black-and-white look brings red and blue
      // together and is let off.
      if (skin.r - skin.b > 20) {
        EXPECT_GE(skin.r, skin.g + 5) << "sallow";
      }
    }
  }
}

}  // namespace
}  // namespace velmix
