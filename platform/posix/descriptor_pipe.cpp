#include "platform/posix/descriptor_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <csignal>

namespace velmix {
namespace {

/// Keeps this thread's writes from raising SIGPIPE, and leaves the program's own handling of it alone.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&sigpipe_);
    sigaddset(&sigpipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sigpipe_, &before_);
  }
  ~SigpipeGuard() {
    const timespec now{};
    sigtimedwait(&sigpipe_, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }

 private:
  sigset_t sigpipe_;
  sigset_t before_;
};

bool ShouldRetry() { return errno == EAGAIN || errno == EINTR; }

}  // namespace

Result<std::unique_ptr<DescriptorPipe>> DescriptorPipe::Make() {
  Descriptor release(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!release) return SystemError("Can't make a pipe");
  return std::make_unique<DescriptorPipe>(std::move(release));
}

void DescriptorPipe::Adopt(Descriptor end) {
  fcntl(end.get(), F_SETFL, fcntl(end.get(), F_GETFL) | O_NONBLOCK);
  end_ = std::move(end);
}

bool DescriptorPipe::Pause(int milliseconds) {
  pollfd release{.fd = release_.get(), .events = POLLIN};
  return poll(&release, 1, milliseconds) <= 0;
}

bool DescriptorPipe::WaitFor(short event) {
  pollfd watched[] = {{.fd = end_.get(), .events = event}, {.fd = release_.get(), .events = POLLIN}};
  while (poll(watched, 2, -1) < 0 && errno == EINTR) {
  }
  // One poll looks at the two in turn, and may miss bytes that came just before the release.
  return watched[0].revents != 0 || poll(watched, 1, 0) > 0;
}

Result<std::size_t> DescriptorPipe::Read(std::span<std::uint8_t> buffer) {
  // Poll first: a FIFO that has had no writer yet reads as ended, but polls as silent.
  while (end_ && WaitFor(POLLIN)) {
    const ssize_t count = read(end_.get(), buffer.data(), buffer.size());
    if (count >= 0) return static_cast<std::size_t>(count);
    if (!ShouldRetry()) return SystemError("Can't read from a pipe");
  }
  return std::size_t{0};
}

Result<> DescriptorPipe::Write(ByteView bytes) {
  const SigpipeGuard guard;
  while (!bytes.empty()) {
    const ssize_t count = write(end_.get(), bytes.data(), bytes.size());
    if (count >= 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(count));
    } else if (!ShouldRetry()) {
      return SystemError("Can't write to a pipe");
    } else if (!WaitFor(POLLOUT)) {
      return Error{"A write to a pipe was given up"};
    }
  }
  return {};
}

void DescriptorPipe::Release() { eventfd_write(release_.get(), 1); }

}  // namespace velmix
