#pragma once

#include "engine/color/lut_kernel.h"
#include "engine/image/bitmap.h"

namespace velmix {

class ThreadPool;

/// A copy of `source`, turned clockwise by 0 to 3 quarters and graded by `lut`, unless that is null. The work
/// is split across `workers` and the calling thread.
Bitmap GradePicture(const Bitmap& source, const Lut* lut, int quarterTurns, const LutKernel& kernel,
                    ThreadPool& workers);

}  // namespace velmix
