#pragma once

#include "engine/image/image_codec.h"

namespace velmix {

/// Reads JPEG, PNG, WebP, TIFF, GIF, BMP and PNM. The channels keep the file's values: a colour profile is
/// neither applied nor written. Needs no display. Used on any thread but the main one, it needs a
/// `QtRuntime`, if only with `Display::kNone`.
class QtImageCodec final : public ImageCodec {
 public:
  QtImageCodec();

  Result<Bitmap> Decode(ByteView file, int maxSide = 0, std::stop_token stop = {}) const override;
  Result<Size> ReadSize(ByteView file) const override;
  Result<Bytes> EncodePng(const Bitmap& picture) const override;
  /// Alpha is left out.
  Result<Bytes> EncodeJpeg(const Bitmap& picture, int quality = kDefaultJpegQuality) const override;
};

}  // namespace velmix
