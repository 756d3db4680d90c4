#pragma once

#include <string>
#include <string_view>

namespace velmix {

/// The arguments of a run for an FFmpeg whose standard input is kept for the "q" of a stop. Nobody answers
/// there, so FFmpeg must not ask whether to overwrite an output file that exists: without a line end the
/// question never reaches the log, and the run would wait for ever. With "-n" FFmpeg refuses such a file at
/// once, with code 1 and a line that says why, as it does under FFmpegKit. A text that says "-y" goes as it
/// is, since FFmpeg takes the two together for a mistake.
std::string WithoutOverwriteQuestion(std::string_view text);

}  // namespace velmix
