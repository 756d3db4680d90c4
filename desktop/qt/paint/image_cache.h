#pragma once

#include <QImage>
#include <map>
#include <memory>

#include "engine/image/bitmap.h"

namespace velmix {

/// Shared bitmaps in the form that Qt draws from, kept for as long as each bitmap lives.
class ImageCache {
 public:
  /// `tint` is opaque. Use the image only while you hold `bitmap`: an opaque picture without a tint is not
  /// copied.
  const QImage& ImageOf(const SharedBitmap& bitmap, Color tint);

  void DropExpired();

 private:
  struct Entry {
    QImage image;
    Color tint;
  };

  std::map<std::weak_ptr<const Bitmap>, Entry, std::owner_less<>> entries_;
};

}  // namespace velmix
