#include "engine/color/cube_text.h"

#include <fmt/core.h>

#include <array>

namespace velmix {

std::string CubeText(const Bitmap& strip, std::string_view title) {
  // Four decimals, always a hair above the level, so that a reader that truncates lands on it too.
  std::array<std::string, 256> levels;
  for (int level = 1; level < 255; ++level) levels[level] = fmt::format("0.{:04}", level * 10000 / 255 + 1);
  levels.front() = "0";
  levels.back() = "1";

  const int points = strip.height();
  std::string text = fmt::format("TITLE \"{}\"\nLUT_3D_SIZE {}\n", title, points);
  for (int b = 0; b < points; ++b) {
    for (int g = 0; g < points; ++g) {
      for (int r = 0; r < points; ++r) {
        const Rgba point = strip.at(r + b * points, g);
        text.append(levels[point.r]).append(1, ' ').append(levels[point.g]).append(1, ' ');
        text.append(levels[point.b]).append(1, '\n');
      }
    }
  }
  return text;
}

}  // namespace velmix
