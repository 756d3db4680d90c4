/*
 * Saves the corner squares of a rectangle when made, and on destruction blends them back in
 * outside the arcs. The canvas is held by reference, so it must outlive this object and keep its
 * size.
 */
#include "desktop/qt/paint/rounded_clip.h"

#include <algorithm>
#include <cmath>

namespace velmix {

RoundedClip::RoundedClip(QImage& canvas, const QRect& rect, double radius)
    : canvas_(canvas), radius_(std::min(radius, std::min(rect.width(), rect.height()) / 2.0)) {
  const QRectF centres = QRectF(rect).adjusted(radius_, radius_, -radius_, -radius_);
  // Rounded down, so that the corners of a circle don't overlap.
  const int side = static_cast<int>(radius_);
  // Counted from the width, since QRect::right() is the last pixel and not the edge after it.
  const int left = rect.left(), right = left + rect.width() - side;
  const int top = rect.top(), bottom = top + rect.height() - side;
  corners_ = {{{{left, top, side, side}, centres.topLeft()},
               {{right, top, side, side}, centres.topRight()},
               {{left, bottom, side, side}, centres.bottomLeft()},
               {{right, bottom, side, side}, centres.bottomRight()}}};
  for (Corner& corner : corners_) {
    corner.area &= canvas.rect();
    // A corner off the canvas keeps a null image, whose height of 0 makes Restore skip it.
    if (!corner.area.isEmpty()) corner.before = canvas.copy(corner.area);
  }
}

RoundedClip::~RoundedClip() {
  for (const Corner& corner : corners_) Restore(corner);
}

void RoundedClip::Restore(const Corner& corner) {
  for (int y = 0; y < corner.before.height(); ++y) {
    const uchar* before = corner.before.constScanLine(y);
    uchar* painted = canvas_.scanLine(corner.area.top() + y) + corner.area.left() * 4;
    const double dy = corner.area.top() + y + 0.5 - corner.arcCentre.y();
    for (int x = 0; x < corner.area.width(); ++x) {
      const double dx = corner.area.left() + x + 0.5 - corner.arcCentre.x();
      // The edge fades over one pixel: at radius 10, a pixel centre 9.5 away keeps all its paint,
      // one at 10 about half, and one at 10.5 none.
      const int inside = qRound(255 * std::clamp(radius_ + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0));
      if (inside == 255) continue;
      for (int i = x * 4; i < x * 4 + 4; ++i) {
        painted[i] = (painted[i] * inside + before[i] * (255 - inside) + 127) / 255;
      }
    }
  }
}

}  // namespace velmix
