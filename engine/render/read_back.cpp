/*
 * Resizes a picture by giving each target pixel the mean of the source pixels that fall to it,
 * then puts the channels in the order asked for. ReadBack works on the calling thread, and
 * ReadBackAsync hands the same work to the background.
 */
#include "engine/render/read_back.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace velmix {
namespace {

struct Span {
  int begin, end;
};

/// The source pixels along one side that fall to a target pixel: at least one.
Span Covered(std::int64_t index, int targetLength, int sourceLength) {
  // From 10 pixels to 4 the spans are 0-2, 2-5, 5-7 and 7-10, without gaps or overlaps. From 2 to
  // 4 each source pixel is used twice. The 64-bit index keeps the product from overflowing.
  const auto begin = static_cast<int>(index * sourceLength / targetLength);
  return {begin, std::max(begin + 1, static_cast<int>((index + 1) * sourceLength / targetLength))};
}

Rgba Mean(const Bitmap& picture, Span columns, Span rows) {
  // In 32 bits, a sum could overflow from about 8.4 million bright pixels on.
  std::int64_t r = 0, g = 0, b = 0, a = 0;
  for (int y = rows.begin; y < rows.end; ++y) {
    for (int x = columns.begin; x < columns.end; ++x) {
      const Rgba pixel = picture.at(x, y);
      r += pixel.r;
      g += pixel.g;
      b += pixel.b;
      a += pixel.a;
    }
  }
  const double share = 1.0 / ((columns.end - columns.begin) * (rows.end - rows.begin));
  const auto mean = [share](std::int64_t sum) {
    return static_cast<std::uint8_t>(std::lrint(static_cast<double>(sum) * share));
  };
  return {mean(r), mean(g), mean(b), mean(a)};
}

Rgba InOrder(Rgba pixel, PixelFormat format) {
  // The fields now stand for byte positions only: alpha goes into `r` because that byte comes
  // first.
  if (format == PixelFormat::kArgb32) return {pixel.a, pixel.r, pixel.g, pixel.b};
  if (format == PixelFormat::kBgra32) return {pixel.b, pixel.g, pixel.r, pixel.a};
  return pixel;
}

}  // namespace

SharedBitmap ReadBack(SharedBitmap picture, Size size, PixelFormat format) {
  if (!picture) return Share(Bitmap(size, {0, 0, 0, 0}));
  if (picture->size() == size && format == PixelFormat::kRgba32) return picture;

  std::vector<Span> columns;
  // The columns are the same for every row, so they are worked out once.
  for (int x = 0; x < size.width; ++x) columns.push_back(Covered(x, size.width, picture->width()));
  Bitmap result(size);
  for (int y = 0; y < size.height; ++y) {
    const Span rows = Covered(y, size.height, picture->height());
    for (int x = 0; x < size.width; ++x) result.at(x, y) = InOrder(Mean(*picture, columns[x], rows), format);
  }
  return Share(std::move(result));
}

Future<SharedBitmap> ReadBackAsync(Engine& engine, SharedBitmap picture, Size size, PixelFormat format) {
  if (!engine.host().graphics.supportsAsyncReadback) {
    throw std::logic_error("the graphics device has no asynchronous read-back");
  }
  // Captures by value, so the task holds its own reference to the picture until it is done.
  return engine.InBackground([=] { return ReadBack(picture, size, format); });
}

}  // namespace velmix
