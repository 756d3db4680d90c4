/*
 * Computes the size of recorded frames, deriving a missing side from the base's proportions.
 */
#include "bridge/extensions/capture/capture_source.h"

#include <algorithm>
#include <limits>

namespace velmix {
namespace {

// Multiplies in 64 bits and caps the result at the largest int: 1920 * 480 / 1080 gives 853.
int InProportion(std::int64_t side, int wanted, int base) {
  return static_cast<int>(std::min<std::int64_t>(side * wanted / base, std::numeric_limits<int>::max()));
}

}  // namespace

Size CaptureSource::FrameSize(Size base) const {
  if (base.empty() || (Width < 1 && Height < 1)) return base;
  if (Width < 1) return {InProportion(base.width, Height, base.height), Height};
  if (Height < 1) return {Width, InProportion(base.height, Width, base.width)};
  return {Width, Height};
}

}  // namespace velmix
