/*
 * Opens a file or a block of memory and feeds its bytes to libav through read and seek callbacks.
 * `Open` settles the size, `NewReader` puts the position back to 0, and from then on the callbacks
 * move it. A reader holds a bare pointer to its input, which must therefore outlive the reader's
 * use.
 */
#include "desktop/media/media_input.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmix {

Result<std::unique_ptr<MediaInput>> MediaInput::Open(const MediaSource& source) {
  std::unique_ptr<MediaInput> input(new MediaInput);
  input->stop_ = source.stop;
  if (source.bytes) {
    input->bytes_ = source.bytes;
    input->size_ = std::ssize(*source.bytes);
  } else {
    // Without blocking, in case it is a pipe.
    input->descriptor_ = open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (input->descriptor_ < 0 || fstat(input->descriptor_, &status) != 0) {
      return errno == ENOENT ? Error{"The file is missing."}
                             : LibavError("The file can't be opened", AVERROR(errno));
    }
    if (!S_ISREG(status.st_mode)) return Error{"This is not a file."};
    input->size_ = status.st_size;
    input->identity_ = fmt::format("{}:{}:{}:{}.{}", status.st_dev, status.st_ino, status.st_size,
                                   status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
  }
  if (input->size_ == 0) return Error{"The file is empty."};
  return input;
}

MediaInput::~MediaInput() {
  if (descriptor_ >= 0) close(descriptor_);
}

Owned<AVIOContext> MediaInput::NewReader() {
  constexpr int kBufferBytes = 64 << 10;
  position_ = 0;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferBytes));
  return Own(buffer ? avio_alloc_context(buffer, kBufferBytes, 0, this, &Read, nullptr, &Seek) : nullptr);
}

int MediaInput::Read(void* opaque, std::uint8_t* buffer, int capacity) {
  auto& input = *static_cast<MediaInput*>(opaque);
  if (input.aborted()) return AVERROR_EXIT;
  // Bounded by the size found at opening, so a file that grows meanwhile still ends there. With 10
  // bytes left, a request for 64 KiB gets 10. After a seek past the end the count is negative,
  // which also reads as the end.
  std::int64_t count = std::min<std::int64_t>(capacity, input.size_ - input.position_);
  if (count <= 0) return AVERROR_EOF;
  if (input.bytes_) {
    std::copy_n(input.bytes_->begin() + input.position_, count, buffer);
  } else {
    count = pread(input.descriptor_, buffer, count, input.position_);
    if (count <= 0) return AVERROR(count < 0 ? errno : EIO);  // at 0, the file has shrunk
  }
  input.position_ += count;
  return static_cast<int>(count);
}

std::int64_t MediaInput::Seek(void* opaque, std::int64_t offset, int whence) {
  auto& input = *static_cast<MediaInput*>(opaque);
  // A question about the size, not a move: the position must stay as it is.
  if (whence & AVSEEK_SIZE) return input.size_;
  if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0) return AVERROR(EINVAL);
  return input.position_ = offset;
}

}  // namespace velmix
