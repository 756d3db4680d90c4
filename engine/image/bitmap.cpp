/*
 * Gives bitmaps their memory and recycles the large blocks through one pool. The constructor takes
 * a block, and the deleter returns it with the same byte count, by which `Take` later matches it
 * exactly. A mutex guards the pool's list, so bitmaps may be made and dropped on different
 * threads.
 */
#include "engine/image/bitmap.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace velmix {
namespace {

/// Keeps the most recently released large blocks. The allocator would hand them back to the system, and every
/// frame would then pay for its page faults again.
class FramePool {
 public:
  void* Take(std::size_t bytes) {
    std::unique_lock lock(mutex_);
    const auto found =
        std::find_if(free_.rbegin(), free_.rend(), [&](const Block& block) { return block.bytes == bytes; });
    if (found == free_.rend()) {
      lock.unlock();
      return ::operator new(bytes, kAlignment);
    }
    void* memory = found->memory;
    free_.erase(std::next(found).base());
    held_ -= bytes;
    return memory;
  }

  void Give(void* memory, std::size_t bytes) {
    if (bytes < kSmallest || bytes > kCapacity / 2) return ::operator delete(memory, kAlignment);
    std::lock_guard lock(mutex_);
    free_.push_back({memory, bytes});
    // The oldest go until at most 48 MiB remain. Frames of 1920 by 1080 take 8,294,464 bytes each,
    // so six stay and a seventh drives out the first. The new block survives, being no more than
    // half the capacity.
    for (held_ += bytes; held_ > kCapacity; free_.erase(free_.begin())) {
      held_ -= free_.front().bytes;
      ::operator delete(free_.front().memory, kAlignment);
    }
  }

 private:
  struct Block {
    void* memory;
    std::size_t bytes;
  };

  static constexpr std::align_val_t kAlignment{64};
  static constexpr std::size_t kSmallest = 256 << 10;
  static constexpr std::size_t kCapacity = 48 << 20;

  std::mutex mutex_;
  std::vector<Block> free_;  // oldest first
  std::size_t held_ = 0;
};

FramePool& Pool() {
  static auto* pool = new FramePool;  // never destroyed: statics may hold bitmaps
  return *pool;
}

}  // namespace

bool Bitmap::CanHold(Size size) {
  // The area binds as well as the sides: 32768 by 4096 is exactly the limit, 32768 by 4097 is
  // refused.
  return !size.empty() && size.width <= kMaxSide && size.height <= kMaxSide &&
         std::int64_t{size.width} * size.height <= kMaxPixels;
}

Bitmap::Bitmap(Size size) : size_(size) {
  if (!CanHold(size)) {
    throw std::length_error(fmt::format("a picture can't be {} by {} pixels", size.width, size.height));
  }
  const std::size_t bytes = sizeof(Rgba) * size.width * size.height + kSlack;
  pixels_ = {static_cast<Rgba*>(Pool().Take(bytes)), ReturnToPool{bytes}};
}

Bitmap::Bitmap(Size size, Rgba fill) : Bitmap(size) { std::ranges::fill(pixels(), fill); }

Bitmap Bitmap::Clone() const {
  // An empty bitmap must return early, as the constructor throws for an empty size.
  if (!pixels_) return {};
  Bitmap copy(size_);
  std::ranges::copy(bytes(), copy.bytes().begin());
  return copy;
}

void Bitmap::ReturnToPool::operator()(Rgba* pixels) const { Pool().Give(pixels, bytes); }

}  // namespace velmix
