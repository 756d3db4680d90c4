/*
 * Steps from marker to marker through a JPEG file, counting scans until the end marker or the last
 * byte.
 */
#include "desktop/image/jpeg_markers.h"

namespace velmix {

JpegMarkers ReadJpegMarkers(ByteView file) {
  constexpr int kFirstRestart = 0xD0, kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;
  JpegMarkers found;
  for (std::size_t at = 2; (at = AsText(file).find('\xFF', at)) < file.size() - 1;) {
    const int marker = file[++at];
    if (marker == kEndOfImage) {
      found.ends = true;
      break;
    }
    const bool bare = marker <= 1 || marker == 0xFF || (marker >= kFirstRestart && marker <= kStartOfImage);
    if (bare) continue;
    if (at + 2 >= file.size()) break;
    if (marker == kStartOfScan) ++found.scans;
    // The length counts its own two bytes: for 16, this moves 17 on, to just after the segment.
    at += 1 + (file[at + 1] << 8 | file[at + 2]);
  }
  return found;
}

}  // namespace velmix
