#include "engine/color/grade_picture.h"

#include <algorithm>

#include "engine/base/thread_pool.h"

namespace velmix {
namespace {

/// A band of rows is turned and then graded while it is still in the cache. After a quarter turn these rows
/// were columns, and this many of them span whole cache lines of the source.
constexpr int kBandRows = 32;
/// Less work than this is not worth waking another thread for.
constexpr int kLeastPixelsPerTask = 32 << 10;

/// Fills the rows of `turned` from `top` up to `bottom`.
void TurnRows(const Bitmap& source, int quarterTurns, Bitmap& turned, int top, int bottom) {
  const int width = turned.width();
  if (quarterTurns == 0) {
    std::copy(source.row(top), source.row(bottom), turned.row(top));
    return;
  }
  if (quarterTurns == 2) {
    std::reverse_copy(source.row(source.height() - bottom), source.row(source.height() - top),
                      turned.row(top));
    return;
  }
  const bool clockwise = quarterTurns == 1;
  const std::ptrdiff_t step = clockwise ? -source.width() : source.width();
  constexpr int kTileWidth = 16;
  for (int left = 0; left < width; left += kTileWidth) {
    const int count = std::min(kTileWidth, width - left);
    for (int y = top; y < bottom; ++y) {
      const Rgba* from =
          clockwise ? source.row(width - 1 - left) + y : source.row(left) + source.width() - 1 - y;
      Rgba* to = turned.row(y) + left;
      for (int x = 0; x < count; ++x) to[x] = from[x * step];
    }
  }
}

}  // namespace

Bitmap GradePicture(const Bitmap& source, const Lut* lut, int quarterTurns, const LutKernel& kernel,
                    ThreadPool& workers) {
  Bitmap result(quarterTurns % 2 == 0 ? source.size() : Size{source.height(), source.width()});
  const int bands = std::max(1, kLeastPixelsPerTask / (kBandRows * result.width()));
  workers.ParallelFor(result.height(), bands * kBandRows, [&](int top, int bottom) {
    const bool moves = quarterTurns != 0 || !lut;
    if (moves) TurnRows(source, quarterTurns, result, top, bottom);
    const Bitmap& ungraded = moves ? result : source;
    if (lut) kernel.Grade(*lut, {ungraded.row(top), ungraded.row(bottom)}, result.row(top));
  });
  return result;
}

}  // namespace velmix
