/*
 * Makes progressive JPEG files in memory with libjpeg and pads them with repeated scans.
 * ProgressiveJpeg encodes a picture, and WithScans uses ScansOf to find the scans in such a file
 * and copies the shortest one.
 */
#include "tests/support/qt/many_scans.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
// It needs <cstdio> before it.
#include <jpeglib.h>

namespace velmix {
namespace {

constexpr int kStartOfScan = 0xDA, kEndOfImage = 0xD9;

struct Segment {
  std::size_t begin, end;
};

/// Where each scan lies: its header with the entropy-coded data that follows, up to the next marker that is
/// neither a restart nor a stuffed byte.
std::vector<Segment> ScansOf(ByteView file) {
  std::vector<Segment> scans;
  // Skips the two-byte start marker, which has no length.
  std::size_t at = 2;
  while (at + 2 <= file.size() && file[at] == 0xFF) {
    const int marker = file[at + 1];
    if (marker == kEndOfImage) return scans;
    if (at + 4 > file.size()) break;
    // The length is big-endian and counts its own two bytes but not the marker: 00 0C ends the
    // segment 14 bytes after at.
    std::size_t end = at + 2 + (file[at + 2] << 8 | file[at + 3]);
    if (marker == kStartOfScan) {
      // A scan's length covers only its header, so the end of its data has to be searched for. FF
      // 00 and FF D0 to FF D7 belong to the data.
      while (end + 1 < file.size() &&
             !(file[end] == 0xFF && file[end + 1] != 0 && (file[end + 1] < 0xD0 || file[end + 1] > 0xD7))) {
        ++end;
      }
      scans.push_back({at, end});
    }
    at = end;
  }
  throw std::invalid_argument("The bytes are not a whole JPEG file");
}

}  // namespace

Bytes ProgressiveJpeg(const Bitmap& picture, int restartRows) {
  jpeg_compress_struct coder;
  jpeg_error_mgr errors;
  coder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&coder);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&coder, &out, &size);
  coder.image_width = picture.width();
  coder.image_height = picture.height();
  coder.input_components = 3;
  coder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&coder);
  jpeg_simple_progression(&coder);
  coder.restart_in_rows = restartRows;
  jpeg_start_compress(&coder, TRUE);
  std::vector<JSAMPLE> row(picture.width() * 3);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba pixel = picture.at(x, y);
      row[x * 3] = pixel.r, row[x * 3 + 1] = pixel.g, row[x * 3 + 2] = pixel.b;
    }
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&coder, &rows, 1);
  }
  jpeg_finish_compress(&coder);
  jpeg_destroy_compress(&coder);
  Bytes file(out, out + size);
  // jpeg_mem_dest lets the library allocate the buffer with malloc and leaves it to the caller to
  // free.
  std::free(out);
  return file;
}

Bytes WithScans(ByteView progressiveJpeg, int scans) {
  // There must be at least one scan to copy.
  const std::vector<Segment> present = ScansOf(progressiveJpeg);
  const Segment shortest = *std::ranges::min_element(
      present, [](const Segment& a, const Segment& b) { return a.end - a.begin < b.end - b.begin; });
  Bytes file(progressiveJpeg.begin(), progressiveJpeg.begin() + present.back().end);
  // Ten scans and a request for 100 add 90 copies, between the last scan and the end marker. A
  // file that already has enough comes back unchanged.
  for (int added = std::ssize(present); added < scans; ++added) {
    file.insert(file.end(), progressiveJpeg.begin() + shortest.begin, progressiveJpeg.begin() + shortest.end);
  }
  file.insert(file.end(), progressiveJpeg.begin() + present.back().end, progressiveJpeg.end());
  return file;
}

}  // namespace velmix
