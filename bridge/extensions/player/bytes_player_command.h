#pragma once

#include "bridge/extensions/player/player_command.h"
#include "bridge/pipes/command_inputs.h"

namespace velmix {

/// Plays media that arrives as byte arrays. With `AutoStreamSettings` it probes what has arrived until that
/// shows a picture's size, and FFmpeg then gets all of it from the start. Such media has no duration, so it
/// can't be sought. The player stops once its inputs have been ended and played out.
class FfmpegBytesPlayerCommand final : public FfmpegPlayerCommand, public FfmpegBytesInputs::IInputControl {
 public:
  using FfmpegPlayerCommand::FfmpegPlayerCommand;

  /// Buffers keep their order. Those handed over before the run has been built wait for it.
  void AddInputBytes(Bytes bytes, int inputNo) override { bytesInputs_.Add(std::move(bytes), inputNo); }
  /// Refuses the buffer unless the probe or the run can take it now.
  bool TryAddInputBytes(Bytes bytes, int inputNo);
  void EndInput(int inputNo) override { bytesInputs_.End(inputNo); }
  bool InputBytesIsEmpty() const override { return bytesInputs_.IsEmpty(); }

  /// For each input, the options that stand before it.
  std::vector<std::string> InputByteOptions = {""};

 private:
  Task<Result<>> allCoroutine() override;
  void Clean() override;
  void OnRunEnded() override;

  /// Whether each input has a buffer held for the probe, or its end.
  bool EachInputHas(bool buffer) const;
  Task<Result<>> ProbeUntilPicture();
  Task<Result<>> ProbeGathered(int inputNo, ProbedMedia& media);

  /// Holds what comes for the probe until the run's inputs take it.
  CommandInputs bytesInputs_{*this};
  std::string probeFile_;
};

}  // namespace velmix
