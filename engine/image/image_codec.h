#pragma once

#include <functional>
#include <stop_token>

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
  /// above 0 a larger picture is scaled down to it. Fails for a file that is cut off, and, before decoding,
  /// for a size that no bitmap can hold and for a file whose decoding would take minutes. Gives up soon after
  /// `stop` is asked for, and fails then.
  virtual Result<Bitmap> Decode(ByteView file, int maxSide = 0, std::stop_token stop = {}) const = 0;
  /// The size that `Decode` gives without `maxSide`, upright, read from the header alone: nothing is decoded,
  /// so it also answers for a picture that no bitmap could hold. Fails for bytes that are not a picture.
  virtual Result<Size> ReadSize(ByteView file) const = 0;

  virtual Result<Bytes> EncodePng(const Bitmap& picture) const = 0;
  virtual Result<Bytes> EncodeJpeg(const Bitmap& picture, int quality = kDefaultJpegQuality) const = 0;
};

/// Judges a picture by the size in its header, before it is decoded. An error says why it is refused.
using SizeCheck = std::function<Result<>(Size)>;

/// `Decode`, unless `check` refuses what the header says: then nothing is decoded. Without a check, just
/// `Decode`.
inline Result<Bitmap> DecodeIf(const ImageCodec& codec, ByteView file, const SizeCheck& check,
                               int maxSide = 0, std::stop_token stop = {}) {
  if (check) {
    const auto size = codec.ReadSize(file);
    if (!size) return size.error();
    if (auto accepted = check(*size); !accepted) return accepted.error();
  }
  return codec.Decode(file, maxSide, std::move(stop));
}

}  // namespace velmix
