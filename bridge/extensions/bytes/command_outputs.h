#pragma once

#include "bridge/extensions/bytes/bytes_outputs.h"

namespace velmix {

/// A command's byte outputs from run to run. Those of one run can be polled until the next is built.
class CommandOutputs {
 public:
  CommandOutputs(FfmpegCommand& command, const ExtendedFamily& family) : command_(command), family_(family) {}

  /// Makes the run's outputs, if it has any, and gives their share of the command text.
  Result<std::string> BuildAndStart(const std::vector<std::string>& outputOptions) {
    bytesOutputs_.reset();
    if (outputOptions.empty()) return std::string();
    bytesOutputs_ = FfmpegBytesOutputs::GetNewInstance(outputOptions, command_, family_);
    return bytesOutputs_->BuildAndStart();
  }

  /// For `Clean`, and for `OnRunEnded`: whoever sees that the run has ended can then poll all its output.
  void Dispose() {
    if (bytesOutputs_) bytesOutputs_->Dispose();
  }

  std::optional<Bytes> Take(int outputNo) {
    return bytesOutputs_ ? bytesOutputs_->GetOutputBytes(outputNo) : std::nullopt;
  }

 private:
  FfmpegCommand& command_;
  const ExtendedFamily& family_;
  std::unique_ptr<FfmpegBytesOutputs> bytesOutputs_;
};

}  // namespace velmix
