#pragma once

#include "engine/image/bitmap.h"

namespace velmix {

class ThreadPool;

/// Half the width and half the height, fractions dropped. Each pixel is the mean of four, weighted by their
/// alpha. Both sides must be at least 2.
Bitmap Halve(const Bitmap& source, ThreadPool& workers);

}  // namespace velmix
