#include "bridge/command_back_end.h"

#include "bridge/ffmpeg_command.h"
#include "engine/engine.h"

namespace velmix {

int FfmpegCommandImpBase::ReturnCode() const {
  throw std::logic_error("ReturnCode is not implemented by this back end");
}

std::optional<int> FfmpegCommandImpBase::EndCode() const {
  return IsRunning() ? std::nullopt : std::optional(ReturnCode());
}

std::string FfmpegCommandImpBase::ParseOptions(const std::string& runOptions) const {
  return ExpandCommandText(runOptions, CommandObj.engine().folders());
}

}  // namespace velmix
