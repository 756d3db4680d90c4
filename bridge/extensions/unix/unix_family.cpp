#include "bridge/extensions/unix/unix_family.h"

#include "bridge/extensions/process/process_back_ends.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

using FfmpegCommandImpUnixProcessBin = FfmpegCommandImpProcessBin;

class FfmpegPlayerImpUnixProcessBin final : public PipedPlayer<MakeFifo, FfmpegPlayerImpProcessBin> {
 public:
  using PipedPlayer::PipedPlayer;

  std::string BuildBeginOptions(const std::string& path) override {
    // The flag keeps a live source from lagging. A file would only lose its first key frame by it.
    const bool live = !PlayerCommand.SyncFrameRate && !PlayerCommand.StopPerFrame && !FileExists(path);
    return (live ? " -fflags nobuffer " : "") + FfmpegPlayerImpBase::BuildBeginOptions(path);
  }
};

}  // namespace

MadePipe MakeFifo(FfmpegCommand& command, const PipeRequest& request) {
  return MakePipeFile(command, command.engine().folders().temporaryCache, request.direction);
}

std::unique_ptr<FfmpegCommandImpBase> UnixFamily::MakeCommandImp(FfmpegCommand& command) const {
  return std::make_unique<FfmpegCommandImpUnixProcessBin>(command, "ffmpeg", /*canInterrupt=*/true);
}

std::unique_ptr<FfmpegPlayerImpBase> UnixFamily::MakePlayerImp(FfmpegPlayerCommand& command) const {
  return std::make_unique<FfmpegPlayerImpUnixProcessBin>(command, "ffprobe");
}

}  // namespace velmix
