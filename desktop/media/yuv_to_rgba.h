#pragma once

#include <array>
#include <cstdint>

#include "engine/image/bitmap.h"

namespace velmix {

/// The shares of red and blue in luma, which define a colour matrix.
struct LumaWeights {
  float red, blue;
};

/// Planes of Y, Cb and Cr. Samples deeper than 8 bits take two bytes, in the machine's order.
struct YuvPicture {
  std::array<const std::uint8_t*, 3> planes;
  /// In bytes.
  std::array<int, 3> strides;
  int depth;
  /// How often the chroma planes are halved. Across: 0 or 1.
  int chromaShiftX, chromaShiftY;
  bool fullRange;
  LumaWeights weights;
};

/// Fills `bitmap`, which has the picture's size, each channel rounded to the nearest level. A chroma sample
/// serves all of its pixels unblended, so encoding the bitmap again does not blur the colours a second time.
///
/// swscale is either this quick and up to three levels off, or this exact and many times slower.
void YuvToRgba(const YuvPicture& picture, Bitmap& bitmap);

}  // namespace velmix
