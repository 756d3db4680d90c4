#include "bridge/extensions/process/process_back_ends.h"

#include "bridge/extensions/process/run_text.h"
#include "bridge/ffmpeg_command.h"
#include "platform/command_line.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;

/// How long FFmpeg has to act on "q", and then on being interrupted. Without its prompt it may be quiet, but
/// it may as well be stuck in an input, where only the interruption reaches it.
constexpr auto kWaitAfterPrompt = 5s, kWaitWithoutPrompt = 2s, kWaitAfterInterrupt = 5s;

Result<ChildProcess> StartProgram(const std::string& program, std::string_view text, ChildStreams streams) {
  std::vector<std::string> argv = SplitCommandLine(text);
  argv.insert(argv.begin(), program);
  return ChildProcess::Start(argv, streams);
}

}  // namespace

Task<Result<>> FfmpegCommandImpProcessBin::StartFfmpegCoroutine(std::string options) {
  auto child = StartProgram(program_, WithoutOverwriteQuestion(ParseOptions(options)),
                            {ChildStreams::kPipe, ChildStreams::kOurs, ChildStreams::kPipe});
  if (!child) co_return child.error();
  process_ = std::move(*child);
  log_.emplace(process_->errors());
  co_return Result<>();
}

std::optional<std::string> FfmpegCommandImpProcessBin::StdErrLine(
    std::deque<std::string>& stdErrListForGetLine) {
  return log_ ? log_->TakeLine(stdErrListForGetLine) : std::nullopt;
}

void FfmpegCommandImpProcessBin::setReturnCode() {
  if (!process_ || !log_ || !log_->ended()) return;
  if (const auto code = process_->exitCode()) returnCode_ = log_->CheckedCode(*code);
}

void FfmpegCommandImpProcessBin::StopFfmpeg() {
  if (!process_ || !log_ || returnCode_) return;
  if (CommandObj.IsPlayer()) {
    process_->Kill();
  } else {
    const bool asked = static_cast<bool>(process_->input().Write(AsBytes("q")));
    process_->input().Close();  // also ends a question, such as whether to overwrite a file
    if (asked) process_->Wait(log_->sawPrompt() ? kWaitAfterPrompt : kWaitWithoutPrompt);
    if (canInterrupt_) {
      process_->Stop(kWaitAfterInterrupt);
    } else {
      process_->Kill();
    }
  }
  log_->Finish();
  setReturnCode();
}

Result<Pipe*> FfmpegPlayerImpProcessBin::OpenFfprobeReader(const std::string& inputPathAll) {
  auto child = StartProgram(program_, ProbeArguments(inputPathAll), {.output = ChildStreams::kPipe});
  if (!child) return child.error();
  process_ = std::move(*child);
  return &process_->output();
}

}  // namespace velmix
