#pragma once

#include <functional>

#include "engine/color/rgb.h"
#include "engine/image/bitmap.h"

// A LutStrip is an N-point colour table as a picture N * N pixels wide and N high: the blue slices lie side
// by side, and within a slice red runs to the right and green downwards.

namespace velmix {

/// True for the exact shape of a strip of two points or more.
bool IsLutStrip(const Bitmap& picture);

/// Samples `transform` at the lattice points. What it gives outside 0 to 1 is clamped.
Bitmap BakeLutStrip(int points, const std::function<Rgb(Rgb)>& transform);

/// The two-point strip that maps every colour to itself, bit for bit, when green is read from the top.
const SharedBitmap& NeutralLutStrip();

}  // namespace velmix
