#pragma once

#include "server/generator/looks/painting/canvas.h"

namespace velmix::painting {

/// A woman in profile with her eyes closed, facing the light on the left.
struct Figure {
  enum class Hair { kWindblown, kCurls };

  /// In her own units the crown is at y 0, the chin at y 400, and the tip of the nose at x 0.
  Transform place;
  /// Each from 0, the deepest shade, to 1, the highlight.
  Ramp skin, hair, dress;
  Ink blush, lips;
  Hair style;
};

void PaintFigure(Canvas& canvas, const Figure& figure);

}  // namespace velmix::painting
