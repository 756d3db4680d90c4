#pragma once

#include <string>
#include <string_view>

#include "engine/image/bitmap.h"

namespace velmix {

/// The text of a ".cube" file with the table of `strip`. Read back to 8 bits, by rounding or by truncating,
/// it gives the same table. `title` holds no double quote and no line break.
std::string CubeText(const Bitmap& strip, std::string_view title);

}  // namespace velmix
