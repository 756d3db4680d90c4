#pragma once

#include "bridge/extensions/process/piped_kinds.h"

namespace velmix {

MadePipe MakeFifo(FfmpegCommand& command, const PipeRequest& request);

using FfmpegBytesInputsUnixProcessBin = PipedInputs<MakeFifo>;
using FfmpegBytesOutputsUnixProcessBin = PipedOutputs<MakeFifo>;
using FfmpegCaptureImpUnixProcessBin = PipedCapture<MakeFifo>;

/// "ffmpeg" and "ffprobe" from the search path as child processes, with FIFOs in the temporary cache folder.
class UnixFamily final : public PipedFamily<FfmpegBytesInputsUnixProcessBin, FfmpegBytesOutputsUnixProcessBin,
                                            FfmpegCaptureImpUnixProcessBin> {
 public:
  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override;
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const override;
};

}  // namespace velmix
