#pragma once

#include "platform/pipe.h"
#include "platform/posix/descriptor.h"

namespace velmix {

/// A pipe over a descriptor that never blocks: every wait is a poll that also watches for the release.
class DescriptorPipe final : public Pipe {
 public:
  /// The pipe has no descriptor until it is given one.
  static Result<std::unique_ptr<DescriptorPipe>> Make();
  explicit DescriptorPipe(Descriptor release) : release_(std::move(release)) {}

  void Adopt(Descriptor end);
  bool isOpen() const { return static_cast<bool>(end_); }

  /// Sleeps, unless the pipe is or becomes released. False in that case.
  bool Pause(int milliseconds);

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override;
  Result<> Write(ByteView bytes) override;
  void Release() override;
  void Close() override { end_ = {}; }

 private:
  /// False if the pipe is released and not ready.
  bool WaitFor(short event);

  Descriptor release_;
  Descriptor end_;
};

}  // namespace velmix
