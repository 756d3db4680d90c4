/*
 * Lays a colour table out as n square tiles side by side, one for each blue, with red running
 * across. TextureOf starts with the highest green, and FlipTexture reverses the rows while it
 * converts them to 8 bits.
 */
#include "catalogue/cube/cube_texture.h"

#include <algorithm>

namespace velmix {

FloatTexture TextureOf(const CubeTable& table) {
  const std::ptrdiff_t n = table.size;
  FloatTexture texture{.size = {table.size * table.size, table.size}};
  texture.pixels.reserve(table.colours.size());
  for (std::ptrdiff_t g = n - 1; g >= 0; --g) {
    for (std::ptrdiff_t b = 0; b < n; ++b) {
      // For n = 2, b = 1 and g = 0 this is colour 4, the first with that blue.
      const auto reds = table.colours.begin() + (b * n + g) * n;
      texture.pixels.insert(texture.pixels.end(), reds, reds + n);
    }
  }
  return texture;
}

Bitmap FlipTexture(const FloatTexture& texture) {
  Bitmap flipped(texture.size);
  auto row = texture.pixels.begin();
  for (int y = flipped.height() - 1; y >= 0; --y, row += flipped.width()) {
    std::transform(row, row + flipped.width(), flipped.row(y), ToPixel);
  }
  return flipped;
}

}  // namespace velmix
