#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include "engine/render/draw_list.h"

// Between the engine's pixels and coordinates and Qt's.
//
// Qt paints fastest on pixels that lie in memory as BGRA, and ours lie as RGBA. Blending treats all colour
// channels alike, so we hand Qt our pixels as they are, and exchange red and blue in the colours that we
// name.

namespace velmix {

QColor PaintColor(Color color);

/// Rounding noise, as a quarter turn leaves it, is removed, so that upright stays upright.
QTransform ToQt(const Transform& transform);
QPainterPath ToQt(const Path& segments);
inline QPointF ToQt(Vec2 point) { return {point.x, point.y}; }
inline QRectF ToQt(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

/// Whether rectangles keep their sides along the pixel grid.
bool IsUpright(const QTransform& transform);

/// With each edge on the nearest whole pixel.
QRect Snap(const QRectF& pixels);

bool IsOpaque(const Bitmap& bitmap, const QRect& area);

/// The bitmap's own memory, for reading.
QImage View(const Bitmap& bitmap, QImage::Format format);

/// A part of a bitmap as an image that Qt can paint on. What was painted is in the bitmap once the canvas is
/// destroyed.
class Canvas {
 public:
  Canvas(Bitmap& target, const QRect& area);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  /// Premultiplied. Its pixel (0, 0) is the top left of the area.
  QImage& image() { return image_; }

 private:
  QImage direct_;
  /// Null for an opaque area, which is the same premultiplied and is painted in place.
  QImage before_;
  QImage image_;
};

}  // namespace velmix
