#pragma once

#include "engine/base/bytes.h"

namespace velmix {

/// What the markers of a JPEG file tell without decoding it.
struct JpegMarkers {
  /// Whether an end-of-image marker closes it.
  bool ends = false;
  /// How many scans come before that end. A decoder goes through every one, so its time grows with them.
  int scans = 0;
};

/// Walks the markers of bytes that start as a JPEG file. Segments are skipped by their length, since the EXIF
/// thumbnail in one has markers of its own; in the data of a scan, stuffed bytes and restart markers are not
/// markers that end it. What follows the end, such as the clip of a motion photo, is not looked at.
JpegMarkers ReadJpegMarkers(ByteView file);

}  // namespace velmix
