/*
 * Works out which whole pixels an operation can change, and from that where the pictures of two
 * draw lists can differ. Reach maps a shape's bounds to pixels with Measure, widens them and cuts
 * them to the clip, and Difference unites the reaches of the operations that don't match.
 */
#include "desktop/qt/paint/reach.h"

#include "desktop/qt/paint/outline_text.h"
#include "desktop/qt/paint/pixels.h"

namespace velmix {
namespace {

/// The pixels that a shape may touch.
struct Measure {
  QTransform toPixels;

  QRectF operator()(const BoxShape& box) const { return toPixels.mapRect(ToQt(box.rect)); }
  QRectF operator()(const ImageShape& image) const { return toPixels.mapRect(ToQt(image.rect)); }
  QRectF operator()(const PathShape& shape) const {
    // A stroke goes half its width beyond the path, so the full width leaves room.
    const double pen = shape.strokeWidth;
    return toPixels.mapRect(ToQt(shape.path).controlPointRect().adjusted(-pen, -pen, pen, pen));
  }
  QRectF operator()(const TextShape& shape) const {
    const OutlineText* text = OutlinesOf(shape);
    return text ? text->PixelBounds(shape, toPixels) : QRectF();
  }
};

}  // namespace

QRect PixelsOf(const Clip& clip) {
  const QRect bounds = Snap(ToQt(clip.bounds));
  if (bounds.isEmpty() || clip.radius <= 0) return bounds;
  return bounds & Snap(ToQt(clip.rounded));
}

QRect Reach(const DrawOp& op) {
  const QTransform toPixels = ToQt(op.transform);
  const QRect clip = PixelsOf(op.clip);
  if (op.opacity <= 0 || clip.isEmpty() || !toPixels.isInvertible()) return {};
  const QRectF bounds = std::visit(Measure{toPixels}, op.shape);
  // A right edge at 10.4 snaps to 10 but still tints column 10, which the extra pixel takes in.
  return bounds.isEmpty() ? QRect() : Snap(bounds).adjusted(-1, -1, 1, 1) & clip;
}

QRect Difference(const DrawList& before, const DrawList& after) {
  // Without their common end, the lists line up again around a shape that has come or gone.
  std::size_t oldCount = before.size(), newCount = after.size();
  while (oldCount > 0 && newCount > 0 && before[oldCount - 1] == after[newCount - 1]) --oldCount, --newCount;

  QRect area;
  // From [A, B, C] to [A, X, B, C] the counts are now 1 and 2: A matches, and only X adds its
  // reach.
  for (std::size_t i = 0; i < std::max(oldCount, newCount); ++i) {
    if (i < oldCount && i < newCount && before[i] == after[i]) continue;
    if (i < oldCount) area |= Reach(before[i]);
    if (i < newCount) area |= Reach(after[i]);
  }
  return area;
}

}  // namespace velmix
