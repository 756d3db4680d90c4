#pragma once

#include "engine/color/lut_kernel.h"

namespace velmix {

/// The vector kernel, for `Host::lutKernel`. It picks the processor's best instruction set at run time.
///
/// It reads the strip where it lies. There is no table to prepare or to keep, so a thumbnail costs no more
/// than its pixels, and a look no more memory than its strip.
const LutKernel& FastLutKernel();

}  // namespace velmix
