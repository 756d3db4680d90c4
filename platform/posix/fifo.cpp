#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/posix/descriptor_pipe.h"

namespace velmix {
namespace {

/// The most that Linux grants a user without privileges, unless it was told otherwise.
constexpr std::size_t kLargestBuffer = 1 << 20;
constexpr int kOpenPollMilliseconds = 1;

class Fifo final : public NamedPipe {
 public:
  Fifo(std::string path, Direction direction, std::size_t bufferBytes, std::unique_ptr<DescriptorPipe> end)
      : path_(std::move(path)),
        direction_(direction),
        bufferBytes_(static_cast<int>(std::min(bufferBytes, kLargestBuffer))),
        end_(std::move(end)) {}
  ~Fifo() override { Close(); }

  const std::string& path() const override { return path_; }

  /// An open that blocks could not be released, so a writer tries again until there is a reader.
  Result<> Open() override {
    const int access = direction_ == Direction::kWeWrite ? O_WRONLY : O_RDONLY;
    for (;;) {
      Descriptor end(open(path_.c_str(), access | O_NONBLOCK | O_CLOEXEC));
      if (end) {
        fcntl(end.get(), F_SETPIPE_SZ, bufferBytes_);
        end_->Adopt(std::move(end));
        return {};
      }
      if (errno != ENXIO && errno != EINTR) return SystemError("Can't open " + path_);
      if (!end_->Pause(kOpenPollMilliseconds)) return Error{"Nobody opened " + path_};
    }
  }

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override { return end_->Read(buffer); }
  Result<> Write(ByteView bytes) override { return end_->Write(bytes); }
  void Release() override { end_->Release(); }

  void Close() override {
    if (std::exchange(closed_, true)) return;
    // A program that is waiting in its own open would wait for ever once the path has gone.
    const Descriptor bothEnds(end_->isOpen() ? -1 : open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    unlink(path_.c_str());
    end_->Close();
  }

 private:
  const std::string path_;
  const Direction direction_;
  const int bufferBytes_;
  const std::unique_ptr<DescriptorPipe> end_;
  bool closed_ = false;
};

}  // namespace

Result<std::unique_ptr<NamedPipe>> MakeNamedPipe(const std::string& path, NamedPipe::Direction direction,
                                                 std::size_t bufferBytes) {
  auto end = DescriptorPipe::Make();
  if (!end) return end.error();
  if (mkfifo(path.c_str(), S_IRUSR | S_IWUSR) != 0) return SystemError("Can't make the pipe " + path);
  return std::unique_ptr<NamedPipe>(std::make_unique<Fifo>(path, direction, bufferBytes, std::move(*end)));
}

}  // namespace velmix
