#pragma once

#include <vector>

#include "catalogue/cube/cube_parser.h"
#include "engine/image/bitmap.h"

namespace velmix {

/// An opaque picture with 32-bit float channels, rows top first.
struct FloatTexture {
  Size size;
  std::vector<Rgb> pixels;
};

/// The table in the shape of a strip, but upside down: green 0 is the bottom row.
FloatTexture TextureOf(const CubeTable& table);

/// The rows in reverse order, clamped to 0 to 1 and rounded to 8 bits. This makes a `LutStrip` of the above.
Bitmap FlipTexture(const FloatTexture& texture);

}  // namespace velmix
