#pragma once

#include "bridge/android/android_family.h"
#include "bridge/extensions/extended_family.h"

namespace velmix {

/// `AndroidFamily` with the Android kinds of the further back ends.
class ExtendedAndroidFamily final : public ExtendedFamily {
 public:
  explicit ExtendedAndroidFamily(FFmpegKit& kit) : core_(kit) {}

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                     FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string> outputOptions,
                                                       FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const override;

 private:
  AndroidFamily core_;
};

}  // namespace velmix
