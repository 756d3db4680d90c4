#include "bridge/android/android_family.h"

#include "bridge/android/android_command_back_end.h"
#include "bridge/ffmpeg_command.h"
#include "bridge/pipes/bytes_inputs.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"

namespace velmix {
namespace {

class FfmpegBytesInputsAndroidPipe final : public FfmpegBytesInputs {
 public:
  using FfmpegBytesInputs::FfmpegBytesInputs;

 private:
  Result<std::unique_ptr<NamedPipe>> GenerateFileName() override {
    return MakePipeFile(CommandObj, CommandObj.engine().folders().appPrivate, NamedPipe::Direction::kWeWrite);
  }
};

}  // namespace

std::unique_ptr<FfmpegCommandImpBase> AndroidFamily::MakeCommandImp(FfmpegCommand& command) const {
  return std::make_unique<FfmpegCommandImpAndroid>(command, kit_);
}

std::unique_ptr<FfmpegBytesInputs> AndroidFamily::MakeBytesInputs(std::vector<std::string> inputOptions,
                                                                  FfmpegCommand& command) const {
  return std::make_unique<FfmpegBytesInputsAndroidPipe>(std::move(inputOptions), command);
}

}  // namespace velmix
