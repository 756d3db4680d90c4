// The share of FfmpegCommand that follows FFmpeg's log, and the figures that come from it.

#include "bridge/command_back_end.h"
#include "bridge/ffmpeg_command.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace velmix {

// Takes each line that is ready and returns once there is none. The failure note gets every line,
// whatever the flags say. Rotation is looked for only while PrintStdErr is set and preprocessVid
// is false, and TakeRotation raises preprocessVid, so later matrix lines are passed over.
void FfmpegCommand::ExecuteStdErrLine() {
  while (const auto line = NextStdErrLine()) {
    failureLine_.Note(*line);
    if (PrintStdErr) {
      Log(*line);
      if (!preprocessVid && Contains(*line, "displaymatrix")) TakeRotation(*line);
    }
    if (GetProgressOnScript) TakeProgress(*line);
  }
}

std::optional<std::string> FfmpegCommand::NextStdErrLine() {
  // Without a back end this gives no line, which ends the loop in ExecuteStdErrLine.
  return commandImp_ ? commandImp_->StdErrLine(stdErrListForGetLine_) : std::nullopt;
}

std::optional<std::string> FfmpegCommand::GetStdErrLine() {
  if (stdErrListForGetLine_.empty()) return std::nullopt;
  std::string line = std::move(stdErrListForGetLine_.front());
  stdErrListForGetLine_.pop_front();
  return line;
}

void FfmpegCommand::TakeRotation(std::string_view line) {
  const std::string text = RotationText(line);
  // A text that can't be read as a number counts as no rotation.
  Videorotate = ParseLooseNumber(text).value_or(0);
  Log("My stream is: {} string is: {}", Videorotate, text);
  globals().Set(global::vidRotate, Videorotate);
  preprocessVid = true;
  globals().Set(global::rotateDone, true);
}

void FfmpegCommand::TakeProgress(std::string_view line) {
  if (Contains(line, "Duration: ")) {
    // A value that can't be parsed leaves the last good one in place, here and for the time and
    // speed below.
    durationTime_ = ParseTimeSpan(TextAfter(line, "Duration: ", ",")).value_or(durationTime_);
  } else if (IsProgressLine(line)) {
    // A decimal comma becomes a point before parsing, so "00:00:05,20" is read as "00:00:05.20".
    const std::string time = ReplaceAll(TextAfter(line, "time=", " \t"), ",", ".");
    currentTime_ = ParseTimeSpan(time).value_or(currentTime_);
    speed_ = ParseLooseNumber(TextAfter(line, "speed=", "x")).value_or(speed_);
  }
}

TimeSpan FfmpegCommand::CurrentTime() const {
  return commandImp_ && commandImp_->IsGetStatusFromImp() ? TimeSpan(commandImp_->Time()) : currentTime_;
}

float FfmpegCommand::Speed() const {
  return commandImp_ && commandImp_->IsGetStatusFromImp() ? static_cast<float>(commandImp_->Speed()) : speed_;
}

float FfmpegCommand::Progress() const {
  // Until a duration is known the answer is 0, which also avoids a division by zero. At 30 s of
  // 120 s it is 0.25.
  return durationTime_.count() > 0 ? static_cast<float>(CurrentTime() / durationTime_) : 0;
}

TimeSpan FfmpegCommand::RemainingTime() const {
  // Speed is read once, so the value tested is the one divided by. With 60 s left at speed 2, the
  // answer is 30 s.
  const float speed = Speed();
  return speed > 0 ? (durationTime_ - CurrentTime()) / speed : TimeSpan{};
}

}  // namespace velmix
