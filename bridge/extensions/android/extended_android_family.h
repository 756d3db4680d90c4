#pragma once

#include "bridge/android/android_family.h"
#include "bridge/extensions/extended_family.h"

namespace velmix {

class FFprobeKit;

/// `AndroidFamily` with the Android kinds of the further back ends. `probeKit` must outlive the engine.
class ExtendedAndroidFamily final : public ExtendedFamily {
 public:
  ExtendedAndroidFamily(FFmpegKit& kit, FFprobeKit& probeKit) : core_(kit), probeKit_(probeKit) {}

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                     FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string> outputOptions,
                                                       FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const override;
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const override;

 private:
  AndroidFamily core_;
  FFprobeKit& probeKit_;
};

}  // namespace velmix
