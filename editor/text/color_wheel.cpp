/*
 * Turns a pointer position on a colour wheel into a colour, draws the wheel's picture, and finds
 * the place of a given colour on it. Drawing and finding share one convention: the angle in steps
 * of `kSector` is the hue and the distance from the middle is the saturation, so the two have to
 * change together. A pick doesn't compute its colour but reads the picture's pixel under the
 * pointer.
 */
#include "editor/text/color_wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graph/graph.h"

namespace velmix {
namespace {

/// In radians: from a primary colour to the next secondary one.
constexpr float kSector = std::numbers::pi_v<float> / 3;

Rgba WheelColorAt(Vec2 place) {
  const float hue = std::atan2(place.y, place.x) / kSector;
  const float saturation = std::min(1.f, Length(place));
  const auto channel = [&](float ownHue) {
    // The remainder wraps the difference of hues into -3 to 3. A channel is full within one sector
    // of its own hue and gone from two on: for hue 1, red and green lack 0 and blue lacks 1, which
    // at the rim gives 255, 255, 0.
    const float lack = std::clamp(std::abs(std::remainder(hue - ownHue, 6.f)) - 1, 0.f, 1.f);
    return static_cast<std::uint8_t>(std::lround(255 * (1 - saturation * lack)));
  };
  return {channel(0), channel(2), channel(4)};
}

int PixelAt(float share, int pixels) {
  return std::clamp(static_cast<int>(share * static_cast<float>(pixels)), 0, pixels - 1);
}

}  // namespace

void dragColor::getColorNow(Vec2 position) {
  const Object& wheel = mImg->object();
  const Transform toScreen = wheel.ToScreen();
  // Empty bounds would make the divisions by the size below meaningless.
  if (wheel.bounds().empty() || Length(position - toScreen.Map(wheel.bounds().centre())) > offsetVal) return;
  const Vec2 local = toScreen.Inverse().Map(position) - wheel.bounds().centre();
  object().placement.position = local;

  const Bitmap& picture = *mImg->texture->bitmap();
  const Rgba pixel = picture.at(PixelAt(local.x / wheel.size().x + 0.5f, picture.width()),
                                PixelAt(local.y / wheel.size().y + 0.5f, picture.height()));
  mColor = Color::Hex(pixel.r << 16 | pixel.g << 8 | pixel.b, static_cast<float>(pixel.a) / 255);
  if (auto* graph = object().parent()->Get<Graph>()) {
    // Set before the event goes out, so that whoever handles it reads the new colour.
    graph->variables.Set(kPickedColor, mColor);
    graph->SendEvent("y");
  }
}

TexturePtr MakeColorWheel(int side) {
  Bitmap wheel(Size{side, side});
  const auto fromMiddle = [side](int pixel) {
    return static_cast<float>(2 * pixel + 1 - side) / static_cast<float>(side);
  };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) wheel.at(x, y) = WheelColorAt({fromMiddle(x), fromMiddle(y)});
  }
  return MakeTexture(std::move(wheel));
}

Vec2 PlaceOnColorWheel(Color color) {
  const auto [least, most] = std::minmax({color.r, color.g, color.b});
  const float chroma = most - least;
  // Greys have no hue and lie in the middle. Black ends here too, before the division by `most`.
  if (chroma <= 0) return {};
  const float hue = most == color.r   ? (color.g - color.b) / chroma
                    : most == color.g ? (color.b - color.r) / chroma + 2
                                      : (color.r - color.g) / chroma + 4;
  return Vec2{std::cos(hue * kSector), std::sin(hue * kSector)} * (chroma / most);
}

}  // namespace velmix
