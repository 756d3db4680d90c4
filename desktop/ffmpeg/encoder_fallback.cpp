/*
 * Rewrites a command's arguments so that libx264 stands in where FFmpeg lacks libopenh264. The
 * answer is found by listing FFmpeg's encoders and is then kept for later calls.
 */
#include "desktop/ffmpeg/encoder_fallback.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/child_process.h"

namespace velmix {
namespace {

constexpr std::string_view kOpenH264 = "libopenh264";
constexpr auto kQuestionLimit = std::chrono::seconds(30);

bool IsCodecOption(std::string_view argument) {
  // Cuts off the stream specifier, so "-c:v" counts as "-c".
  const std::string_view name = argument.substr(0, argument.find(':'));
  return name == "-c" || name == "-codec" || name == "-vcodec";
}

}  // namespace

std::vector<std::string> EncoderFallback::Apply(const std::vector<std::string>& arguments) {
  std::vector<std::string> result;
  for (const std::string& argument : arguments) {
    // LacksOpenH264 is tested last, so a command that doesn't name the encoder starts no extra
    // process.
    if (argument == kOpenH264 && !result.empty() && IsCodecOption(result.back()) && LacksOpenH264()) {
      // As OpenH264 would: fast, without B-frames, and in 4:2:0, since phones don't play the 4:4:4 that
      // libx264 makes of RGBA.
      result.insert(result.end(), {"libx264", "-preset", "superfast", "-bf", "0", "-pix_fmt", "yuv420p"});
    } else {
      result.push_back(argument);
    }
  }
  return result;
}

bool EncoderFallback::LacksOpenH264() {
  // Held while FFmpeg is asked, so that concurrent callers wait for one answer.
  std::lock_guard lock(mutex_);
  if (openH264_ == kUnknown) {
    const std::string argv[] = {ffmpeg_, "-hide_banner", "-encoders"};
    const auto list = RunProgram(argv, kQuestionLimit);
    // The state stays unknown, so the next call asks again, and this command keeps its encoder.
    if (!list || list->exitCode != 0) return false;  // the run itself will say what is wrong
    // The spaces make the name match as a whole word, not as part of a longer one.
    openH264_ = Contains(list->output, fmt::format(" {} ", kOpenH264)) ? kPresent : kMissing;
    if (openH264_ == kMissing) Log("This FFmpeg has no {}: encoding with libx264 instead", kOpenH264);
  }
  return openH264_ == kMissing;
}

}  // namespace velmix
