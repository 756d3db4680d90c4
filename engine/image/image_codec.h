#pragma once

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/image/bitmap.h"

namespace velmix {

/// The host's image coding. Safe to use from several threads at once.
class ImageCodec {
 public:
  static constexpr int kDefaultJpegQuality = 75;

  virtual ~ImageCodec() = default;

  /// Tells the format from the bytes, and turns the picture upright by its EXIF orientation. With `maxSide`
  /// above 0 a larger picture is scaled down to it. Fails for a file that is cut off, and, before allocating,
  /// for a size that no bitmap can hold.
  virtual Result<Bitmap> Decode(ByteView file, int maxSide = 0) const = 0;

  virtual Result<Bytes> EncodePng(const Bitmap& picture) const = 0;
  virtual Result<Bytes> EncodeJpeg(const Bitmap& picture, int quality = kDefaultJpegQuality) const = 0;
};

}  // namespace velmix
