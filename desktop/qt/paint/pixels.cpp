/*
 * Converts the engine's colours, transforms, paths and rectangles to Qt's types, and lends Qt a
 * bitmap's memory to paint on. A canvas over opaque pixels paints in place; any other paints on a
 * premultiplied copy, which its destructor merges back. The images wrap the bitmap's memory
 * without owning it, so the bitmap must outlive them.
 */
#include "desktop/qt/paint/pixels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace velmix {
namespace {

static_assert(std::endian::native == std::endian::little, "alpha must be the high byte of a pixel");

// IsUpright compares with an exact zero, while the cosine of a quarter turn comes out as about
// -4e-8 in floats.
double WithoutNoise(float value) { return std::abs(value) < 1e-6f ? 0 : value; }

int NearestPixel(double edge) {
  // The clamp keeps the cast within int's range. With the nudge, 2.5 and 2.4995 both give 3, and
  // 2.49 gives 2.
  constexpr double kFarAway = 1 << 24;
  // The nudge lets edges that lie on a half pixel, give or take a rounding error, all go the same way.
  return static_cast<int>(std::floor(qBound(-kFarAway, edge, kFarAway) + 0.501));
}

}  // namespace

QColor PaintColor(Color color) {
  const auto level = [](float channel) { return qRound(qBound(0.f, channel, 1.f) * 255); };
  return {level(color.b), level(color.g), level(color.r), level(color.a)};
}

QTransform ToQt(const Transform& t) {
  return {WithoutNoise(t.a), WithoutNoise(t.b), WithoutNoise(t.c), WithoutNoise(t.d), t.tx, t.ty};
}

QPainterPath ToQt(const Path& segments) {
  QPainterPath path;
  // Qt's default, the odd-even rule, would leave holes where a path overlaps itself.
  path.setFillRule(Qt::WindingFill);
  for (const auto& [kind, points] : segments) {
    switch (kind) {
      case PathSegment::Kind::kMove:
        path.moveTo(ToQt(points[0]));
        break;
      case PathSegment::Kind::kLine:
        path.lineTo(ToQt(points[0]));
        break;
      case PathSegment::Kind::kCubic:
        path.cubicTo(ToQt(points[0]), ToQt(points[1]), ToQt(points[2]));
        break;
      case PathSegment::Kind::kClose:
        path.closeSubpath();
        break;
    }
  }
  return path;
}

bool IsUpright(const QTransform& t) {
  return (t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0);
}

QRect Snap(const QRectF& pixels) {
  const int left = NearestPixel(pixels.left()), top = NearestPixel(pixels.top());
  // Each edge is rounded by itself, so rectangles that share an edge still meet: 0.4 to 1.6
  // becomes 0 to 2.
  return {left, top, NearestPixel(pixels.right()) - left, NearestPixel(pixels.bottom()) - top};
}

bool IsOpaque(const Bitmap& bitmap, const QRect& area) {
  constexpr std::uint64_t kAlphas = 0xFF000000'FF000000;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const Rgba* row = bitmap.row(y) + area.left();
    std::uint64_t common = kAlphas;
    for (int x = 0; x + 1 < area.width(); x += 2) {
      std::uint64_t pair;
      std::memcpy(&pair, row + x, sizeof pair);
      common &= pair;
    }
    // The loop takes pixels in pairs, so an odd last one is tested here. The area must be at least
    // one pixel wide.
    if (common != kAlphas || row[area.width() - 1].a != 255) return false;
  }
  return true;
}

QImage View(const Bitmap& bitmap, QImage::Format format) {
  return {bitmap.bytes().data(), bitmap.width(), bitmap.height(), format};
}

Canvas::Canvas(Bitmap& target, const QRect& area) {
  const auto wrap = [&](QImage::Format format) {
    return QImage(&target.at(area.left(), area.top()).r, area.width(), area.height(),
                  qsizetype{target.width()} * 4, format);
  };
  if (IsOpaque(target, area)) {
    image_ = wrap(QImage::Format_ARGB32_Premultiplied);
    return;
  }
  direct_ = wrap(QImage::Format_ARGB32);
  before_ = direct_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image_ = before_.copy();
}

// A null `before_` has height 0, so an area painted in place skips the loop. Elsewhere a red of
// 100 at alpha 10 is premultiplied to 4 and would come back as 102.
Canvas::~Canvas() {
  // Premultiplying loses bits, so only the pixels that were painted go back.
  for (int y = 0; y < before_.height(); ++y) {
    const auto* before = reinterpret_cast<const QRgb*>(before_.constScanLine(y));
    const auto* after = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(direct_.scanLine(y));
    for (int x = 0, width = before_.width(); x < width; ++x) {
      if (after[x] != before[x]) out[x] = qUnpremultiply(after[x]);
    }
  }
}

}  // namespace velmix
