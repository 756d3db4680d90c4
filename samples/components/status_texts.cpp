/*
 * Keeps a text in step with a command: starting, running, then how it ended. `Follow` is the
 * common course, and subclasses supply the text shown during the run.
 */
#include "samples/components/status_texts.h"

#include <fmt/core.h>

#include "engine/ui/text.h"

namespace velmix::Vantrel::Sample {

Routine StatusText::Follow() {
  const auto isOver = [this] { return TargetCommand->HasEnded() || TargetCommand->IsFinished(); };
  TextUI->text = "Status: Is Starting...";
  // A short run may be over before it was ever seen running, so that ends the wait too.
  co_await Until([&] { return TargetCommand->IsRunning() || isOver(); });
  co_await Until([&] {
    TextUI->text = RunningText();
    return isOver();
  });
  TextUI->text = checkError() ? "Status: Is Error" : "Status: Is Finished";
}

void ShowProgress::Start() {
  // Set before the start, so that the run reports its progress from the beginning.
  TargetCommand->GetProgressOnScript = true;
  TargetCommand->StartFfmpeg();
  StatusText::Start();
}

std::string ShowProgress::RunningText() const {
  return ProgressText(TargetCommand->Progress(), TargetCommand->RemainingTime(), TargetCommand->Speed());
}

std::string ShowProgress::ProgressText(float progress, TimeSpan remaining, float speed) {
  // A negative time counts as zero. 3725.5 seconds are 372550 hundredths, shown as 01:02:05.50.
  const auto hundredths = static_cast<std::int64_t>(std::max(remaining.count(), 0.0) * 100);
  const std::int64_t seconds = hundredths / 100;
  return fmt::format("Progress: {:.2f}%\nRemainingTime: {:02}:{:02}:{:02}.{:02} ({:.2f}x)", progress * 100,
                     seconds / 3600, seconds / 60 % 60, seconds % 60, hundredths % 100, speed);
}

}  // namespace velmix::Vantrel::Sample
