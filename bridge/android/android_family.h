#pragma once

#include "bridge/back_end_family.h"

namespace velmix {

class FFmpegKit;

/// The kinds that the app runs on: FFmpegKit, and pipe files in the app private folder.
class AndroidFamily final : public BackEndFamily {
 public:
  explicit AndroidFamily(FFmpegKit& kit) : kit_(kit) {}

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> inputOptions,
                                                     FfmpegCommand& command) const override;

 private:
  FFmpegKit& kit_;
};

}  // namespace velmix
