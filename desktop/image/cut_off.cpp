/*
 * Looks for the end that a JPEG, GIF or BMP file announces for itself; other formats count as
 * whole.
 */
#include "desktop/image/cut_off.h"

#include "desktop/image/jpeg_markers.h"

namespace velmix {
namespace {

/// Only the first frame is ever decoded, so only that must be whole.
bool GifFrameEnds(ByteView file) {
  const auto byte = [&](std::size_t at) { return at < file.size() ? file[at] : 0; };
  const auto paletteBytes = [](int flags) { return flags & 0x80 ? 6 << (flags & 7) : 0; };
  // Starts past the 13 header bytes and the global palette: flags of 0xF7 mean 6 << 7 = 768 bytes.
  // The loop's `++at` steps over the zero that ends each chain of blocks.
  for (std::size_t at = 13 + paletteBytes(byte(10)); at < file.size(); ++at) {
    const bool frame = file[at] == ',';
    at += frame ? 11 + paletteBytes(byte(at + 9)) : 2;
    while (byte(at) != 0) at += 1 + file[at];
    if (frame) return at < file.size();
  }
  return false;
}

// The header gives the file's length, lowest byte first.
bool BmpEnds(ByteView file) {
  if (file.size() < 6) return false;
  return file.size() >= (file[2] | file[3] << 8 | file[4] << 16 | std::size_t{file[5]} << 24);
}

}  // namespace

bool IsCutOff(ByteView file) {
  const std::string_view text = AsText(file);
  if (text.starts_with("\xFF\xD8")) return !ReadJpegMarkers(file).ends;
  if (text.starts_with("GIF8")) return !GifFrameEnds(file);
  return text.starts_with("BM") && !BmpEnds(file);
}

}  // namespace velmix
