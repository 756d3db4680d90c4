#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace velmix {

/// Commands ask for the OpenH264 encoder, which most distributions leave out of their FFmpeg. Where it is
/// missing, this has libx264 do the same job, and says so in the log once. Any thread.
class EncoderFallback {
 public:
  explicit EncoderFallback(std::string ffmpeg) : ffmpeg_(std::move(ffmpeg)) {}

  /// The first call that names the encoder waits while FFmpeg is asked whether it has it.
  std::vector<std::string> Apply(const std::vector<std::string>& arguments);

 private:
  bool LacksOpenH264();

  const std::string ffmpeg_;
  std::mutex mutex_;
  enum { kUnknown, kPresent, kMissing } openH264_ = kUnknown;
};

}  // namespace velmix
