#include "bridge/extensions/bytes/bytes_command.h"

namespace velmix {

void FfmpegBytesCommand::Build() {
  runOptions_.clear();
  if (!AppendOrFail(inputs_.BuildAndStart(InputOptions))) return;
  runOptions_ += Options;
  if (!AppendOrFail(outputs_.BuildAndStart(OutputOptions))) return;
  IsFinishedBuild = true;
}

void FfmpegBytesCommand::Clean() {
  outputs_.Dispose();
  inputs_.Discard();
}

}  // namespace velmix
