#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "desktop/media/libav.h"
#include "engine/media/media_decoder.h"

namespace velmix {

/// The bytes of one regular file, or of a block of memory. libav reads through this and never sees a name,
/// so no name can be taken for a protocol.
class MediaInput {
 public:
  [[nodiscard]] static Result<std::unique_ptr<MediaInput>> Open(const MediaSource& source);

  MediaInput(const MediaInput&) = delete;
  MediaInput& operator=(const MediaInput&) = delete;
  ~MediaInput();

  /// A reader that starts at the beginning. It replaces the one before.
  Owned<AVIOContext> NewReader();

  std::int64_t size() const { return size_; }
  /// Tells one version of one file from any other: its device, inode, size and time of change. Empty for a
  /// block of memory.
  const std::string& identity() const { return identity_; }

  /// Every read fails from now on, as it does once the source's stop is asked for. Any thread.
  void Abort() { aborted_ = true; }
  bool aborted() const { return aborted_ || stop_.stop_requested(); }

 private:
  MediaInput() = default;

  static int Read(void* opaque, std::uint8_t* buffer, int capacity);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

  int descriptor_ = -1;
  std::shared_ptr<const Bytes> bytes_;
  std::int64_t size_ = 0;
  std::string identity_;
  std::int64_t position_ = 0;
  std::atomic<bool> aborted_ = false;
  std::stop_token stop_;
};

}  // namespace velmix
