#pragma once

#include <string>

#include "platform/pipe.h"

namespace velmix {

class FfmpegCommand;

/// A random GUID: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. Any thread.
std::string NewGuid();

/// "Vantrel_" and a new GUID.
std::string NewPipeName();

/// Makes a pipe file of a new name in `folder`, for the run that `command` is building. It has room for
/// enough bytes that frames flow at full speed.
Result<std::unique_ptr<NamedPipe>> MakePipeFile(const FfmpegCommand& command, const std::string& folder,
                                                NamedPipe::Direction direction);

}  // namespace velmix
