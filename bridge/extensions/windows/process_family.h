#pragma once

#include "bridge/extensions/process/piped_kinds.h"

namespace velmix {

MadePipe MakeServedPipe(FfmpegCommand& command, const PipeRequest& request);

using FfmpegBytesInputsWinProcessBin = PipedInputs<MakeServedPipe>;
using FfmpegBytesOutputsWinProcessBin = PipedOutputs<MakeServedPipe>;
using FfmpegCaptureImpWinProcessBin = PipedCapture<MakeServedPipe>;

/// The packaged "ffmpeg.exe" and "ffprobe.exe" as child processes, with named pipes that the app serves.
class WindowsProcessFamily final
    : public PipedFamily<FfmpegBytesInputsWinProcessBin, FfmpegBytesOutputsWinProcessBin,
                         FfmpegCaptureImpWinProcessBin> {
 public:
  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const override;
};

}  // namespace velmix
