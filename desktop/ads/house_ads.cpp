/*
 * Serves a fixed list of tips as advertisements, in order, starting again after the last. Fetch
 * takes the next tip, paints its picture the first time and hands out the same bitmap in later
 * rounds. The counter and the pictures are shared without a lock, so fetches have to come one at a
 * time.
 */
#include "desktop/ads/house_ads.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmix {
namespace {

struct Tip {
  const char* headline;
  const char* body;
  std::array<std::uint32_t, 3> lights;
};

constexpr auto kTips = std::to_array<Tip>({
    {"Less is often more", "Tap a chosen look again, and ease its strength.", {0x3FDAC3, 0xFF9A4D, 0x4D6BFF}},
    {"Bring your own look", "Import any 3D .cube file from the home screen.", {0xFF5D8F, 0xFFC857, 0x6A5CFF}},
    {"Mind the skin tones",
     "Faces are the first to show when a look goes too far.",
     {0xFFB08A, 0xE0556B, 0x8A5CD6}},
    {"Start on the action",
     "Trim a clip to its best seconds before you export.",
     {0x5CE08A, 0x2FA8FF, 0xF5E663}},
    {"Give it a title",
     "A look grades the picture, and leaves your text alone.",
     {0xB388FF, 0x3FDAC3, 0xFF6F61}},
    {"Stack a filter on top",
     "Vintage filters apply after the look, so try both.",
     {0xE8A33D, 0xC4472F, 0x3E8E8A}},
    {"Set the mood", "Pick a track under Music to replace a clip's sound.", {0x48C6FF, 0xFF4DD2, 0x5146E0}},
    {"Trust, but compare",
     "Hold a category's picture to see it without the look.",
     {0xF2F2A0, 0x3FA7DA, 0xDA3F6B}},
});

/// Three discs of coloured light that mix where they overlap, each in a glow of its own.
Bitmap PaintLights(const std::array<std::uint32_t, 3>& lights, float turnDegrees) {
  constexpr Size kSize{640, 480};
  constexpr float kRadius = 118, kSpread = 72;
  const Vec2 middle{kSize.width / 2.f, kSize.height / 2.f};
  std::array<Vec2, 3> centres;
  // The angle moves on by 120 degrees before each disc: a turn of 30 puts the centres at 150, 270
  // and 390 degrees, evenly spaced.
  for (Vec2& centre : centres)
    centre = middle + Transform::Rotation(turnDegrees += 120).Map(Vec2{kSpread, 0});

  Bitmap picture(kSize);
  // Turns the share of light that is missing into a byte: 0.95 gives 0.05 * 255 = 12.75, rounded
  // to 13.
  const auto level = [](float dark) { return static_cast<std::uint8_t>(std::lround((1 - dark) * 255)); };
  for (int y = 0; y < kSize.height; ++y) {
    for (int x = 0; x < kSize.width; ++x) {
      Color dark{0.95f, 0.95f, 0.94f};
      for (std::size_t i = 0; i < lights.size(); ++i) {
        const Vec2 away = Vec2{static_cast<float>(x), static_cast<float>(y)} - centres[i];
        const float distance = std::sqrt(away.x * away.x + away.y * away.y);
        // The glow is 0.34 at the centre and half that where the squared distance is twice the
        // squared radius, about 167 pixels out.
        const float glow = 0.34f / (1 + distance * distance / (kRadius * kRadius * 2));
        // The clamp softens the rim over one pixel: exactly at the radius the disc adds half of
        // its 0.52.
        const float amount = glow + 0.52f * std::clamp(kRadius - distance + 0.5f, 0.f, 1.f);
        const Color light = Color::Hex(lights[i]);
        // Multiplying what is still dark lets overlapping lights brighten each other without
        // passing full white.
        dark = {dark.r * (1 - light.r * amount), dark.g * (1 - light.g * amount),
                dark.b * (1 - light.b * amount)};
      }
      picture.at(x, y) = {level(dark.r), level(dark.g), level(dark.b)};
    }
  }
  return picture;
}

}  // namespace

Result<Creative> HouseAds::Fetch(const AdRequest&) {
  const std::size_t index = served_++ % kTips.size();
  const Tip& tip = kTips[index];
  SharedBitmap& picture = pictures_[index];
  // The turns run from 30 to 149 degrees, less than 120 apart, so no two tips have their discs in
  // the same places.
  if (!picture) picture = Share(PaintLights(tip.lights, 30 + 17 * static_cast<float>(index)));
  return Creative{tip.headline, tip.body, "Velmix", picture, {0, "USD"}};
}

}  // namespace velmix
