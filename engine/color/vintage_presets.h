#pragma once

#include <string_view>

#include "engine/image/bitmap.h"

namespace velmix {

/// Presets are numbered from 1. The number 0, like any other outside the range, stands for none.
inline constexpr int kVintagePresetCount = 27;

/// Fit to show on a button: "None" for no preset.
std::string_view VintagePresetName(int preset);

/// The preset as a strip, or null for none. It is baked at first use and then kept. Any thread may ask.
SharedBitmap VintagePresetStrip(int preset);

}  // namespace velmix
