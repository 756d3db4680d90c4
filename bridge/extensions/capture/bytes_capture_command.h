#pragma once

#include "bridge/extensions/bytes/command_outputs.h"
#include "bridge/extensions/capture/capture_command.h"

namespace velmix {

/// A capture whose outputs are read back as bytes. They follow `CaptureOptions` in the command text.
class FfmpegBytesCaptureCommand : public FfmpegCaptureCommand, public FfmpegBytesOutputs::IOutputControl {
 public:
  explicit FfmpegBytesCaptureCommand(const ExtendedFamily& family)
      : FfmpegCaptureCommand(family), outputs_(*this, family) {}

  std::optional<Bytes> GetOutputBytes(int outputNo) override { return outputs_.Take(outputNo); }
  int OutputOptionsCount() const override { return static_cast<int>(OutputOptions.size()); }

  /// For each output, the options that stand before it.
  std::vector<std::string> OutputOptions = {""};

 protected:
  Result<std::string> ByteStart() override { return outputs_.BuildAndStart(OutputOptions); }

  void Clean() override {
    outputs_.Dispose();
    FfmpegCaptureCommand::Clean();
  }

  void OnRunEnded() override {
    outputs_.Dispose();
    FfmpegCaptureCommand::OnRunEnded();
  }

 private:
  CommandOutputs outputs_;
};

}  // namespace velmix
