#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velmix {

class FfmpegBytesInputs;
class FfmpegCommand;
class FfmpegCommandImpBase;

/// One way of running FFmpeg and reaching its pipes: it makes the back ends that belong together. Every
/// command is given one, which must outlive it.
class BackEndFamily {
 public:
  virtual ~BackEndFamily() = default;

  virtual std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const = 0;
  virtual std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                             FfmpegCommand& command) const = 0;
};

}  // namespace velmix
