/*
 * Fills each glyph's outline once into a small picture, then copies that to whole pixels. What is
 * left of the position, in quarters, is part of the key. A new scale or angle empties the store.
 */
#include "desktop/qt/paint/glyph_stamps.h"

#include <QPainter>

namespace velmix {
namespace {

// A power of two, since `& (kSteps - 1)` takes the remainder, for negative positions too.
constexpr int kSteps = 4;
constexpr qsizetype kMostBytes = 16 << 20;

}  // namespace

void GlyphStamps::Draw(QPainter& painter, int glyph, const QPainterPath& outline, const QTransform& toPixels,
                       const QColor& color) {
  const QTransform scale(toPixels.m11(), toPixels.m12(), toPixels.m21(), toPixels.m22(), 0, 0);
  if (scale != scale_) {
    scale_ = scale;
    stamps_.clear();
    bytes_ = 0;
  }

  const QPoint steps = (QPointF(toPixels.dx(), toPixels.dy()) * kSteps).toPoint();
  // At 10.3 the steps are 41 and the phase 1, so the picture goes to (41 - 1) / 4 = 10.
  const QPoint phase(steps.x() & (kSteps - 1), steps.y() & (kSteps - 1));
  const std::tuple key(glyph, phase.x(), phase.y(), color.rgba());
  painter.resetTransform();

  auto found = stamps_.find(key);
  if (found == stamps_.end()) {
    const QPainterPath path = scale.map(outline).translated(QPointF(phase) / kSteps);
    const QRect area = path.controlPointRect().toAlignedRect();
    const qsizetype bytes = qsizetype{4} * area.width() * area.height();
    // Nothing is evicted: once the store is full, new glyphs are filled directly.
    if (bytes > kMostBytes - bytes_) return painter.fillPath(toPixels.map(outline), color);

    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(0);
    QPainter stamper(&image);
    stamper.setRenderHints(painter.renderHints());
    stamper.fillPath(path.translated(-area.topLeft()), color);
    stamper.end();
    bytes_ += bytes;
    found = stamps_.emplace(key, Stamp{std::move(image), area.topLeft()}).first;
  }
  painter.drawImage((steps - phase) / kSteps + found->second.offset, found->second.image);
}

}  // namespace velmix
