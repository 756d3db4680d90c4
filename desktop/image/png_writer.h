#pragma once

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/image/bitmap.h"

namespace velmix {

/// The picture as a PNG file of 8 bits a channel, with alpha only if it has any. A large picture is
/// compressed in bands on all cores; the bytes do not depend on how many there are.
Result<Bytes> WritePng(const Bitmap& picture);

}  // namespace velmix
