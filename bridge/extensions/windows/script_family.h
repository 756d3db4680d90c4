#pragma once

#include "bridge/extensions/process/piped_kinds.h"
#include "bridge/extensions/windows/script_launcher.h"

namespace velmix {

MadePipe MakeRelayedPipe(FfmpegCommand& command, const PipeRequest& request);

using FfmpegBytesInputsWinScriptBin = PipedInputs<MakeRelayedPipe>;
using FfmpegBytesOutputsWinScriptBin = PipedOutputs<MakeRelayedPipe>;
using FfmpegCaptureImpWinScriptBin = PipedCapture<MakeRelayedPipe>;

/// For an app that may neither start programs nor serve pipes: a script starts the packaged connector, which
/// does both. FFmpeg's exit code comes at the end of its log; a log that ends without it reads as code 1.
class WindowsScriptFamily final
    : public PipedFamily<FfmpegBytesInputsWinScriptBin, FfmpegBytesOutputsWinScriptBin,
                         FfmpegCaptureImpWinScriptBin> {
 public:
  /// `opener` must outlive the commands, and so must the family. A launch fails if nothing has answered it
  /// after `answerLimit`. Destroying the family may wait some seconds for a connector that comes late.
  explicit WindowsScriptFamily(UrlOpener& opener, std::chrono::milliseconds answerLimit = kConnectorPatience)
      : opener_(opener), answerLimit_(answerLimit) {}

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const override;

 private:
  UrlOpener& opener_;
  const std::chrono::milliseconds answerLimit_;
  /// Of every launcher that the family's back ends make.
  mutable EndedLaunches endedLaunches_;
};

}  // namespace velmix
