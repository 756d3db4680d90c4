#pragma once

#include "engine/image/bitmap.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/future.h"

namespace velmix {

class Engine;

/// A picture's pixels for use outside the engine: stretched to `size`, top row first, with the bytes of each
/// in `format`. Only its `bytes()` mean anything unless that is RGBA. What needs no change is not copied. A
/// null picture, as of a target that nothing has rendered into, reads as transparent black. Any thread.
SharedBitmap ReadBack(SharedBitmap picture, Size size, PixelFormat format);

/// The same without holding up the frame. Throws unless the host's graphics device supports it.
Future<SharedBitmap> ReadBackAsync(Engine& engine, SharedBitmap picture, Size size, PixelFormat format);

}  // namespace velmix
