#pragma once

#include "engine/image/bitmap.h"

namespace velmix {

/// Three discs of coloured light that mix on a dark tile, `side` pixels wide and high.
Bitmap AppIcon(int side);

}  // namespace velmix
