#include "bridge/extensions/windows/process_family.h"

#include "bridge/extensions/process/process_back_ends.h"
#include "bridge/extensions/windows/packaged_programs.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"
#include "platform/windows/system.h"

namespace velmix {

using FfmpegCommandImpWinProcessBin = FfmpegCommandImpProcessBin;
using FfmpegPlayerImpWinProcessBin = PipedPlayer<MakeServedPipe, FfmpegPlayerImpProcessBin>;

MadePipe MakeServedPipe(FfmpegCommand& /*command*/, const PipeRequest& request) {
  return MakeNamedPipe(kPipeFolder + NewPipeName(), request.direction, request.bufferSize);
}

std::unique_ptr<FfmpegCommandImpBase> WindowsProcessFamily::MakeCommandImp(FfmpegCommand& command) const {
  return std::make_unique<FfmpegCommandImpWinProcessBin>(
      command, PackagedProgram(command.engine().folders(), "ffmpeg"), /*canInterrupt=*/false);
}

std::unique_ptr<FfmpegPlayerImpBase> WindowsProcessFamily::MakePlayerImp(FfmpegPlayerCommand& command) const {
  return std::make_unique<FfmpegPlayerImpWinProcessBin>(
      command, PackagedProgram(command.engine().folders(), "ffprobe"));
}

}  // namespace velmix
