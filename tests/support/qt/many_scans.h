#pragma once

#include "engine/base/bytes.h"
#include "engine/image/bitmap.h"

// Progressive JPEG files made on the spot, and ones that repeat a scan as a hostile server's may.

namespace velmix {

/// A progressive JPEG of the picture, in the ten scans of the usual progression, with a restart marker after
/// every `restartRows` rows of blocks if that is above 0.
Bytes ProgressiveJpeg(const Bitmap& picture, int restartRows = 0);

/// The file with its shortest scan repeated until it has `scans`. A decoder warns, and goes through each.
Bytes WithScans(ByteView progressiveJpeg, int scans);

}  // namespace velmix
