/*
 * Draws a shaped paragraph and answers where its carets are. `Draw` copies a picture of the whole
 * text while it is upright, at rest and not too large, and otherwise goes glyph by glyph. Both
 * ways map through `LayoutToPixels` and then `GlyphToPixels`, as does `PixelBounds` for a text in
 * motion. Drawing is const but updates the stamps, and leaves the painter's transform and perhaps
 * its opacity changed.
 */
#include "desktop/qt/paint/outline_text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/qt/paint/pixels.h"

namespace velmix {
namespace {

// About 16 MB at four bytes a pixel, for each of the two stamps.
constexpr double kLargestStampPixels = 4e6;

// Characters beyond the listed poses stand still, so a shape without poses is at rest.
CharacterPose PoseOf(const OutlineText::Glyph& glyph, const TextShape& shape) {
  return glyph.character < std::ssize(shape.poses) ? shape.poses[glyph.character] : CharacterPose{};
}

bool AtRest(const TextShape& shape) {
  return std::ranges::all_of(shape.poses, [](const CharacterPose& pose) { return pose == CharacterPose{}; });
}

/// With room for smoothing and for a baseline's move to the pixel grid.
QRectF WithMargin(const QRectF& pixels) { return pixels.adjusted(-2, -2, 2, 2); }

void DrawPicture(QPainter& painter, const GlyphFigure& figure) {
  // Qt's painter reads four pixels for each that it draws, which is too few for a large reduction.
  const double scale = std::sqrt(std::abs(painter.transform().determinant()));
  // Never more than the picture's own size: enlarging is left to the painter. Bounds of 256 at a
  // scale of 0.125 need 32 pixels.
  const QSize covered = (figure.bounds.size() * scale).toSize().boundedTo(figure.picture.size());
  if (covered.isEmpty()) return;
  painter.drawImage(figure.bounds,
                    figure.picture.scaled(covered, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

OutlineText::OutlineText(Content content) : content_(std::move(content)) {
  for (const Glyph& glyph : content_.glyphs) inkBounds_ |= glyph.figure.bounds.translated(glyph.origin);
}

Rect OutlineText::Caret(int offset) const {
  // Finds the last stop at or before the offset: with stops at 0, 1 and 3, offset 2 gives the one
  // at 1. `prev` relies on the first stop being at 0.
  const auto after = std::ranges::upper_bound(content_.stops, std::max(offset, 0), {}, &CaretStop::offset);
  return std::prev(after)->rect;
}

int OutlineText::OffsetAt(Vec2 point) const {
  const auto distance = [point](const CaretStop& stop) {
    const float toLine = std::max({stop.rect.y - point.y, point.y - stop.rect.bottom(), 0.f});
    // Pairs compare by line first, so a stop on the nearest line wins however far it is across.
    return std::pair(toLine, std::abs(stop.rect.x - point.x));
  };
  return std::ranges::min_element(content_.stops, {}, distance)->offset;
}

QRectF OutlineText::PixelBounds(const TextShape& shape, const QTransform& toPixels) const {
  const QTransform layoutToPixels = LayoutToPixels(shape, toPixels);
  if (AtRest(shape)) return WithMargin(layoutToPixels.mapRect(inkBounds_));
  QRectF bounds;
  for (const Glyph& glyph : content_.glyphs) {
    bounds |= GlyphToPixels(glyph, shape, layoutToPixels).mapRect(glyph.figure.bounds);
  }
  return WithMargin(bounds);
}

void OutlineText::Draw(QPainter& painter, const TextShape& shape, const QTransform& toPixels) const {
  const QTransform layoutToPixels = LayoutToPixels(shape, toPixels);
  const QPointF position(layoutToPixels.dx(), layoutToPixels.dy());
  // With the position taken out, this stays equal while the text only scrolls, and the stamp can
  // be reused.
  const QTransform scale = layoutToPixels * QTransform::fromTranslate(-position.x(), -position.y());
  const QRectF bounds = WithMargin(scale.mapRect(inkBounds_));
  if (!AtRest(shape) || !IsUpright(scale) || bounds.width() * bounds.height() > kLargestStampPixels) {
    return DrawGlyphs(painter, shape, layoutToPixels, &glyphStamps_);
  }

  // Shadow and text by turns each swap their own stamp back in. A third colour overwrites the
  // older of the two.
  if (stamp_.color != shape.color) std::swap(stamp_, stampBefore_);
  if (stamp_.image.isNull() || stamp_.scale != scale || stamp_.color != shape.color) {
    const QRect area = bounds.toAlignedRect();
    stamp_ = {scale, shape.color, QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    stamp_.image.fill(0);
    QPainter stamper(&stamp_.image);
    stamper.setRenderHints(painter.renderHints());
    // The text's alpha goes into the stamp; the painter's opacity applies when it is copied.
    // Without glyph stamps, outlines are filled at their exact place.
    DrawGlyphs(stamper, shape, scale * QTransform::fromTranslate(-area.left(), -area.top()), nullptr);
  }
  painter.resetTransform();
  painter.drawImage(position + stamp_.offset, stamp_.image);
}

QTransform OutlineText::LayoutToPixels(const TextShape& shape, const QTransform& toPixels) const {
  QPointF position = toPixels.map(ToQt(shape.origin));
  if (IsUpright(toPixels)) position = Snap({position, position}).topLeft();
  // With a unit of 0.125 and a doubling `toPixels`, 256 layout units become 64 pixels.
  return QTransform(toPixels.m11(), toPixels.m12(), toPixels.m21(), toPixels.m22(), position.x(),
                    position.y())
      .scale(content_.unit, content_.unit);
}

QTransform OutlineText::GlyphToPixels(const Glyph& glyph, const TextShape& shape,
                                      const QTransform& layoutToPixels) const {
  QTransform map = layoutToPixels;
  if (map.type() <= QTransform::TxScale) {
    const double baseline = map.map(glyph.origin).y();
    // Moves the baseline to a whole pixel row: 10.4 goes to 10 and 10.5 to 11. The extra 0.001
    // also lifts halves that rounding errors left just short.
    map *= QTransform::fromTranslate(0, std::floor(baseline + 0.501) - baseline);
  }
  const CharacterPose pose = PoseOf(glyph, shape);
  const QPointF pivot = glyph.pivot + ToQt(pose.offset) / content_.unit;
  const QPointF origin = glyph.origin - glyph.pivot;
  // Qt applies the last step first: the glyph is placed relative to its pivot, scaled, turned, and
  // then moved to the pivot. With a default pose this comes to `glyph.origin`.
  return map.translate(pivot.x(), pivot.y())
      .rotate(pose.rotation)
      .scale(pose.scale, pose.scale)
      .translate(origin.x(), origin.y());
}

void OutlineText::DrawGlyphs(QPainter& painter, const TextShape& shape, const QTransform& layoutToPixels,
                             GlyphStamps* stamps) const {
  const double opacity = painter.opacity();
  for (const Glyph& glyph : content_.glyphs) {
    const CharacterPose pose = PoseOf(glyph, shape);
    if (pose.opacity <= 0) continue;
    const QTransform map = GlyphToPixels(glyph, shape, layoutToPixels);
    // A run's own colour still fades with the text's.
    const Color color = glyph.color.value_or(shape.color.WithAlpha(1));
    // `setOpacity` replaces the old value, so each glyph starts from the saved one.
    painter.setOpacity(opacity * pose.opacity * shape.color.a);
    if (!glyph.figure.picture.isNull()) {
      painter.setTransform(map);
      DrawPicture(painter, glyph.figure);
    } else if (stamps && pose.scale == 1 && pose.rotation == 0) {
      // `glyph` must stay a reference into the vector for this to be its index. Turned or scaled
      // glyphs don't come here, since each new scale would empty the stamps.
      const auto index = static_cast<int>(&glyph - content_.glyphs.data());
      stamps->Draw(painter, index, glyph.figure.outline, map, PaintColor(color));
    } else {
      painter.resetTransform();
      painter.fillPath(map.map(glyph.figure.outline), PaintColor(color));
    }
  }
}

}  // namespace velmix
