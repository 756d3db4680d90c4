#pragma once

#include <memory>
#include <string>

#include "engine/image/bitmap.h"

namespace velmix {

/// A place that holds a picture: whoever shows the texture shows whatever was put there last. A video player
/// or a camera puts a new bitmap into the same texture for each frame. Main thread only; to hand the picture
/// to another thread, hand over `bitmap()`, which costs no copy.
class Texture {
 public:
  /// A render target. It has this size, and no bitmap until something is rendered into it.
  explicit Texture(Size size) : size_(size) {}
  explicit Texture(SharedBitmap bitmap) { Set(std::move(bitmap)); }

  /// The texture takes the bitmap's size.
  void Set(SharedBitmap bitmap) {
    if (bitmap) size_ = bitmap->size();
    bitmap_ = std::move(bitmap);
  }

  /// Null while nothing has been put here.
  const SharedBitmap& bitmap() const { return bitmap_; }
  Size size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

  std::string name;

 private:
  Size size_;
  SharedBitmap bitmap_;
};

using TexturePtr = std::shared_ptr<Texture>;

inline TexturePtr MakeTexture(Bitmap bitmap, std::string name = {}) {
  auto texture = std::make_shared<Texture>(Share(std::move(bitmap)));
  texture->name = std::move(name);
  return texture;
}

/// A side of 0, as halving a side of 1 gives, becomes 1.
inline TexturePtr MakeRenderTarget(Size size) {
  return std::make_shared<Texture>(Size{size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1});
}

}  // namespace velmix
