#pragma once

#include "bridge/back_end_family.h"

namespace velmix {

class FfmpegBytesOutputs;
class FfmpegCaptureCommand;
class FfmpegCaptureImpBase;
class FfmpegPlayerCommand;
class FfmpegPlayerImpBase;

/// A family that also has the back ends which the commands of this folder need.
class ExtendedFamily : public BackEndFamily {
 public:
  virtual std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string> outputOptions,
                                                               FfmpegCommand& command) const = 0;
  virtual std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const = 0;
  virtual std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const = 0;
};

}  // namespace velmix
