#pragma once

#include <memory>

#include "engine/image/bitmap.h"

namespace velmix {

/// Bytes on their way to FFmpeg, which are written from where they lie: a caller's array, or a picture.
class InputBuffer {
 public:
  InputBuffer(Bytes bytes) {
    const auto owned = std::make_shared<const Bytes>(std::move(bytes));
    bytes_ = *owned;
    owner_ = owned;
  }
  InputBuffer(const SharedBitmap& picture)
      : owner_(picture), bytes_(picture ? picture->bytes() : ByteView()) {}

  ByteView bytes() const { return bytes_; }

 private:
  std::shared_ptr<const void> owner_;
  ByteView bytes_;
};

}  // namespace velmix
