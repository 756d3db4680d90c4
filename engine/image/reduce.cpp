/*
 * Shrinks a picture by averaging blocks of two by two pixels, with the rows shared out among the
 * workers. Opaque blocks take the quick `Mean`, the others `WeightedMean`; for opaque pixels both
 * give the same result.
 */
#include "engine/image/reduce.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/base/thread_pool.h"

namespace velmix {
namespace {

constexpr int kPixelsPerSlice = 1 << 16;

using Quad = std::array<Rgba, 4>;

/// Sums two channels at a time, each in its half of a word.
Rgba Mean(const Quad& quad) {
  // Four bytes and the rounding add up to 1022 at most, so neither half carries into the other;
  // the mask after the shift drops the bits that slid down from the upper one.
  constexpr std::uint32_t kEveryOther = 0x00FF00FF, kRounding = 0x00020002;
  std::uint32_t even = kRounding, odd = kRounding;
  for (const Rgba pixel : quad) {
    const auto word = std::bit_cast<std::uint32_t>(pixel);
    even += word & kEveryOther;
    odd += word >> 8 & kEveryOther;
  }
  return std::bit_cast<Rgba>((even >> 2 & kEveryOther) | (odd >> 2 & kEveryOther) << 8);
}

/// So that the colour of what is transparent does not bleed into an edge.
Rgba WeightedMean(const Quad& quad) {
  int r = 0, g = 0, b = 0, a = 0;
  for (const Rgba pixel : quad) {
    r += pixel.r * pixel.a;
    g += pixel.g * pixel.a;
    b += pixel.b * pixel.a;
    a += pixel.a;
  }
  const auto share = [](int sum, int parts) { return static_cast<std::uint8_t>((sum + parts / 2) / parts); };
  // One opaque red pixel among three clear ones stays fully red, with alpha (255 + 2) / 4 = 64.
  // The test for 0 avoids a division by zero.
  return a == 0 ? Rgba{0, 0, 0, 0} : Rgba{share(r, a), share(g, a), share(b, a), share(a, 4)};
}

}  // namespace

Bitmap Halve(const Bitmap& source, ThreadPool& workers) {
  // A side of 1 would become 0, and this throws then, before the division by `width`.
  Bitmap half({source.width() / 2, source.height() / 2});
  const int width = half.width();
  workers.ParallelFor(half.height(), std::max(1, kPixelsPerSlice / width), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Rgba *upper = source.row(2 * y), *lower = source.row(2 * y + 1);
      Rgba* out = half.row(y);
      for (int x = 0; x < width; ++x) {
        const Quad quad{upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
        const bool opaque = (quad[0].a & quad[1].a & quad[2].a & quad[3].a) == 255;
        out[x] = opaque ? Mean(quad) : WeightedMean(quad);
      }
    }
  });
  return half;
}

}  // namespace velmix
