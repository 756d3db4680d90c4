#include "bridge/extensions/android/extended_android_family.h"

#include "bridge/command_back_end.h"
#include "bridge/extensions/android/android_player_back_end.h"
#include "bridge/extensions/bytes/bytes_outputs.h"
#include "bridge/extensions/capture/capture_back_end.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/pipes/bytes_inputs.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"

namespace velmix {
namespace {

class FfmpegBytesOutputsAndroidPipe final : public FfmpegBytesOutputs {
 public:
  using FfmpegBytesOutputs::FfmpegBytesOutputs;

 private:
  Result<std::unique_ptr<NamedPipe>> GenerateFileName() override {
    return MakePipeFile(CommandObj, CommandObj.engine().folders().appPrivate, NamedPipe::Direction::kWeRead);
  }
};

class FfmpegCaptureImpAndroidPipe final : public FfmpegCaptureImpBase {
 public:
  using FfmpegCaptureImpBase::FfmpegCaptureImpBase;

  Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileName() override {
    return MakePipeFile(CaptureCommand, CaptureCommand.engine().folders().appPrivate,
                        NamedPipe::Direction::kWeWrite);
  }
  bool Reverse() const override { return true; }
};

}  // namespace

std::unique_ptr<FfmpegCommandImpBase> ExtendedAndroidFamily::MakeCommandImp(FfmpegCommand& command) const {
  return core_.MakeCommandImp(command);
}

std::unique_ptr<FfmpegBytesInputs> ExtendedAndroidFamily::MakeBytesInputs(
    std::vector<std::string> inputOptions, FfmpegCommand& command) const {
  return core_.MakeBytesInputs(std::move(inputOptions), command);
}

std::unique_ptr<FfmpegBytesOutputs> ExtendedAndroidFamily::MakeBytesOutputs(
    std::vector<std::string> outputOptions, FfmpegCommand& command) const {
  return std::make_unique<FfmpegBytesOutputsAndroidPipe>(std::move(outputOptions), command);
}

std::unique_ptr<FfmpegCaptureImpBase> ExtendedAndroidFamily::MakeCaptureImp(
    FfmpegCaptureCommand& command) const {
  return std::make_unique<FfmpegCaptureImpAndroidPipe>(command);
}

std::unique_ptr<FfmpegPlayerImpBase> ExtendedAndroidFamily::MakePlayerImp(
    FfmpegPlayerCommand& command) const {
  return std::make_unique<FfmpegPlayerImpAndroidPipe>(command, probeKit_);
}

}  // namespace velmix
