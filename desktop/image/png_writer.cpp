#include "desktop/image/png_writer.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/base/thread_pool.h"

namespace velmix {
namespace {

constexpr std::size_t kBandBytes = 1 << 20;
/// Above this a picture is taken for a photo. In a photo's noise the search for repeats finds next to
/// nothing, and takes most of the time.
constexpr std::size_t kLargestSearched = 2'000'000;

/// Some rows, deflated so that the bands can be joined end to end into one stream.
struct Band {
  Bytes deflated;
  uLong checksum = 0;
  std::size_t plainBytes = 0;
};

void Pack(const Rgba* row, int width, int channels, std::uint8_t* out) {
  // Four bytes at a time: an unwanted alpha is overwritten by the next pixel, or lands in the slack.
  for (int x = 0; x < width; ++x) std::memcpy(out + x * channels, row + x, sizeof(Rgba));
}

/// The rows under PNG's "average" filter, which on photos does as well as any and is cheap.
Bytes Filter(const Bitmap& picture, int channels, int begin, int end) {
  constexpr std::uint8_t kAverage = 3;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * channels;
  // Each has a pixel of zeros before the row, and slack after it.
  Bytes above(channels + rowBytes + 1), current(above.size());
  if (begin > 0) Pack(picture.row(begin - 1), picture.width(), channels, above.data() + channels);

  Bytes filtered((rowBytes + 1) * (end - begin));
  std::uint8_t* out = filtered.data();
  for (int y = begin; y < end; ++y, out += rowBytes) {
    Pack(picture.row(y), picture.width(), channels, current.data() + channels);
    const std::uint8_t *left = current.data(), *here = left + channels, *up = above.data() + channels;
    *out++ = kAverage;
    for (std::size_t i = 0; i < rowBytes; ++i) out[i] = here[i] - (left[i] + up[i]) / 2;
    above.swap(current);
  }
  return filtered;
}

/// Leaves `deflated` empty if it fails.
Band Deflate(const Bytes& plain, int strategy, bool last) {
  Band band{.checksum = adler32_z(1, plain.data(), plain.size()), .plainBytes = plain.size()};
  Bytes out(compressBound(plain.size()) + 64);
  z_stream stream{.next_in = plain.data(),
                  .avail_in = static_cast<uInt>(plain.size()),
                  .next_out = out.data(),
                  .avail_out = static_cast<uInt>(out.size())};
  if (deflateInit2(&stream, 4, Z_DEFLATED, -MAX_WBITS, 8, strategy) != Z_OK) return band;
  const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool whole = status == (last ? Z_STREAM_END : Z_OK) && stream.avail_out > 0;
  out.resize(whole ? stream.total_out : 0);
  deflateEnd(&stream);
  band.deflated = std::move(out);
  return band;
}

void AppendNumber(Bytes& file, std::uint32_t number) {
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(number >> shift & 255);
}

void AppendChunk(Bytes& file, std::string_view type, const Bytes& content) {
  AppendNumber(file, content.size());
  const std::size_t start = file.size();
  file.insert(file.end(), type.begin(), type.end());
  file.insert(file.end(), content.begin(), content.end());
  AppendNumber(file, crc32_z(0, file.data() + start, file.size() - start));
}

Bytes Header(Size size, bool opaque) {
  constexpr std::uint8_t kBitDepth = 8, kRgb = 2, kRgba = 6;
  Bytes header;
  AppendNumber(header, size.width);
  AppendNumber(header, size.height);
  header.push_back(kBitDepth);
  header.push_back(opaque ? kRgb : kRgba);
  header.resize(13);  // the only compression and filter methods that there are, and no interlacing
  return header;
}

}  // namespace

Result<Bytes> WritePng(const Bitmap& picture) {
  if (picture.pixels().empty()) return Error{"The picture is empty"};
  const bool opaque = std::ranges::all_of(picture.pixels(), [](Rgba pixel) { return pixel.a == 255; });
  const int channels = opaque ? 3 : 4;
  const int strategy = picture.pixels().size() > kLargestSearched ? Z_RLE : Z_DEFAULT_STRATEGY;
  const int bandRows = static_cast<int>(kBandBytes / channels / picture.width());
  const int bandCount = (picture.height() + bandRows - 1) / bandRows;

  std::vector<Band> bands(bandCount);
  ThreadPool workers(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, bandCount) - 1);
  workers.ParallelFor(bandCount, 1, [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      const int end = std::min(picture.height(), (i + 1) * bandRows);
      bands[i] = Deflate(Filter(picture, channels, i * bandRows, end), strategy, i == bandCount - 1);
    }
  });

  std::size_t fileBytes = 128;
  uLong checksum = 1;
  for (const Band& band : bands) {
    if (band.deflated.empty()) return Error{"The picture could not be compressed"};
    checksum = adler32_combine(checksum, band.checksum, static_cast<z_off_t>(band.plainBytes));
    fileBytes += band.deflated.size() + 12;
  }
  constexpr std::uint8_t kZlibHeader[] = {0x78, 0x01};
  Bytes& firstBand = bands.front().deflated;
  firstBand.insert(firstBand.begin(), std::begin(kZlibHeader), std::end(kZlibHeader));
  AppendNumber(bands.back().deflated, checksum);

  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.reserve(fileBytes);
  AppendChunk(file, "IHDR", Header(picture.size(), opaque));
  for (const Band& band : bands) AppendChunk(file, "IDAT", band.deflated);
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace velmix
