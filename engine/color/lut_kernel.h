#pragma once

#include <span>

#include "engine/image/bitmap.h"

namespace velmix {

/// A look, as a kernel reads it.
struct Lut {
  /// Must pass `IsLutStrip`. Its alpha is ignored.
  const Bitmap& strip;
  /// From 0, the picture as it is, to 1, the whole look.
  float contribution = 1;
  bool greenFromTop = true;
};

/// Looks pixels up in a strip, trilinear between the lattice points. Each channel is within one level of the
/// exact result, and alpha is kept. Safe to use from several threads at once.
class LutKernel {
 public:
  virtual ~LutKernel() = default;

  /// `out` has room for as many pixels as `in`. It may be the same memory, but may not overlap it otherwise.
  virtual void Grade(const Lut& lut, std::span<const Rgba> in, Rgba* out) const = 0;
};

/// The plain kernel: what the fast one is checked against, and what a host without one gets.
const LutKernel& ReferenceLutKernel();

}  // namespace velmix
