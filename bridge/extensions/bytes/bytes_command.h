#pragma once

#include "bridge/extensions/bytes/command_outputs.h"
#include "bridge/extensions/extended_family.h"
#include "bridge/ffmpeg_command.h"
#include "bridge/pipes/command_inputs.h"

namespace velmix {

/// A command that feeds FFmpeg from byte arrays and gives its output back as byte arrays. Its text is the
/// inputs, then `Options`, then the outputs. The output pipes exist before FFmpeg starts, so it needs "-y".
///
///     command.InputOptions = {"-y -f s16le -ar 48000 -ac 2"};
///     command.OutputOptions = {"-f mp3"};
///     command.AddInputBytes(samples, 0);
///     command.EndInput(0);
///     command.ExecuteFfmpeg();
///     if ((co_await command.WaitForEnd()).succeeded()) {
///       while (auto block = command.GetOutputBytes(0)) Append(*block);
///     }
class FfmpegBytesCommand : public FfmpegCommand,
                           public FfmpegBytesInputs::IInputControl,
                           public FfmpegBytesOutputs::IOutputControl {
 public:
  explicit FfmpegBytesCommand(const ExtendedFamily& family)
      : FfmpegCommand(family), outputs_(*this, family) {}

  /// Buffers keep their order. Those handed over before the build wait for it.
  void AddInputBytes(Bytes bytes, int inputNo) override { inputs_.Add(std::move(bytes), inputNo); }
  void EndInput(int inputNo) override { inputs_.End(inputNo); }
  bool InputBytesIsEmpty() const override { return inputs_.IsEmpty(); }

  std::optional<Bytes> GetOutputBytes(int outputNo) override { return outputs_.Take(outputNo); }
  int OutputOptionsCount() const override { return static_cast<int>(OutputOptions.size()); }

  /// For each pipe, the options that stand before it.
  std::vector<std::string> InputOptions;
  std::vector<std::string> OutputOptions;

 protected:
  void Build() override;
  void Clean() override;
  void OnRunEnded() override { Clean(); }

 private:
  CommandInputs inputs_{*this};
  CommandOutputs outputs_;
};

}  // namespace velmix
