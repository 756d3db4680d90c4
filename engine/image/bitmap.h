#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/bytes.h"
#include "engine/base/geometry.h"

namespace velmix {

/// One pixel as it lies in memory: sRGB with straight alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  friend bool operator==(Rgba, Rgba) = default;
};

/// The pixels of one picture: RGBA, rows top first and without gaps, starting at a multiple of 64 bytes.
/// The memory of large bitmaps comes from a pool and returns to it, so a stream of frames allocates nothing.
///
/// Fill a bitmap, then `Share` it. A shared bitmap never changes, so any thread may read it, and two equal
/// pointers are the same picture.
class Bitmap {
 public:
  /// The longest side and the most pixels that a picture from outside may claim.
  static constexpr int kMaxSide = 32768;
  static constexpr std::int64_t kMaxPixels = 1 << 27;
  /// Bytes after the last pixel that vector code may touch.
  static constexpr std::size_t kSlack = 64;

  static bool CanHold(Size size);

  Bitmap() = default;
  /// The pixels are undefined. Throws unless `CanHold(size)`.
  explicit Bitmap(Size size);
  Bitmap(Size size, Rgba fill);

  Bitmap Clone() const;

  Size size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

  std::span<Rgba> pixels() { return {pixels_.get(), count()}; }
  std::span<const Rgba> pixels() const { return {pixels_.get(), count()}; }
  Rgba* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * size_.width; }
  const Rgba* row(int y) const { return pixels_.get() + static_cast<std::size_t>(y) * size_.width; }
  Rgba& at(int x, int y) { return row(y)[x]; }
  Rgba at(int x, int y) const { return row(y)[x]; }

  std::span<std::uint8_t> bytes() { return {reinterpret_cast<std::uint8_t*>(pixels_.get()), count() * 4}; }
  ByteView bytes() const { return {reinterpret_cast<const std::uint8_t*>(pixels_.get()), count() * 4}; }

 private:
  struct ReturnToPool {
    std::size_t bytes;
    void operator()(Rgba* pixels) const;
  };

  std::size_t count() const { return pixels_ ? static_cast<std::size_t>(size_.width) * size_.height : 0; }

  Size size_;
  std::unique_ptr<Rgba, ReturnToPool> pixels_{nullptr, ReturnToPool{0}};
};

using SharedBitmap = std::shared_ptr<const Bitmap>;

inline SharedBitmap Share(Bitmap bitmap) { return std::make_shared<const Bitmap>(std::move(bitmap)); }

}  // namespace velmix
