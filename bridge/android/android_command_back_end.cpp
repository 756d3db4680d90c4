#include "bridge/android/android_command_back_end.h"

#include "bridge/ffmpeg_command.h"
#include "engine/base/strings.h"
#include "engine/engine.h"

namespace velmix {

Task<Result<>> FfmpegCommandImpAndroid::StartFfmpegCoroutine(std::string options) {
  if (std::exchange(isFirstCall_, false)) kit_.ignoreSignal(FFmpegKit::Signal::kSigxcpu);
  stdErrPos_ = 0;

  // The copier sees the text without the app's folders: it would take an apostrophe in one for a quote.
  auto copying = CommandObj.StreamingAssetsCopyOptions(JoinLines(options));
  co_await copying;
  const Engine& engine = CommandObj.engine();
  const std::string text = InsertFolder(JoinLines(InsertAppFolders(options, engine.folders())),
                                        kStreamingAssetsPath, PackagedCopyFolder(engine.folders()));

  Cancel();
  started_ =
      kit_.executeAsync(text, [mainQueue = engine.mainQueue(), held = leftovers] { mainQueue->Wake(); });
  ffmpegSessionId_ = started_->getSessionId();
  if (CommandObj.IsPlayer()) kit_.set_force_stop_flag(ffmpegSessionId_);

  co_await Until([this] { return started_->getState() != SessionState::CREATED; });
  if (started_->getState() == SessionState::FAILED) co_return Error{std::string(Trim(started_->getOutput()))};
  co_return Result<>();
}

void FfmpegCommandImpAndroid::Cancel() {
  if (ffmpegSessionId_ != kNoSession) kit_.cancel_operation(std::exchange(ffmpegSessionId_, kNoSession));
}

void FfmpegCommandImpAndroid::Update() {
  // One look decides both, so that a run never reads as neither running nor ended.
  const SessionState state = started_ ? started_->getState() : SessionState::CREATED;
  const bool ended = state != SessionState::CREATED && state != SessionState::RUNNING;
  isRunning_ = !ended && Session();
  if (ended) endCode_ = started_->getReturnCode();
}

std::optional<std::string> FfmpegCommandImpAndroid::StdErrLine(
    std::deque<std::string>& stdErrListForGetLine) {
  const auto session = Session();
  if (!session) return std::nullopt;
  if (outputAllLine_.empty()) {
    const std::string news = ReplaceAll(session->getOutput(stdErrPos_), "\r", "\n");
    stdErrPos_ += news.size();
    for (const std::string_view line : Split(news, '\n')) {
      if (!Trim(line).empty()) outputAllLine_.emplace_back(line);
    }
    if (outputAllLine_.empty()) return std::nullopt;
  }
  stdErrListForGetLine.push_back(std::move(outputAllLine_.front()));
  outputAllLine_.pop_front();
  return stdErrListForGetLine.back();
}

int FfmpegCommandImpAndroid::ReturnCode() const {
  const auto session = Session();
  return session ? session->getReturnCode().value_or(0) : 0;
}

FfmpegStatistics FfmpegCommandImpAndroid::Statistics() const {
  const auto session = Session();
  if (!session) return {.time = -1, .speed = -1};
  return session->getLastReceivedStatistics().value_or(FfmpegStatistics{});
}

float FfmpegCommandImpAndroid::Time() const { return static_cast<float>(Statistics().time); }

double FfmpegCommandImpAndroid::Speed() const { return Statistics().speed; }

}  // namespace velmix
