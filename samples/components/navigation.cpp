#include "samples/components/navigation.h"

#include <algorithm>

#include "bridge/ffmpeg_command.h"
#include "engine/engine.h"

namespace velmix::Vantrel::Sample {

void Menu::ChangeScene(const std::string& sceneName) {
  // Noted before the load, while the current scene is still the one to come back to. `BackButton`
  // finds the name in its static field, which outlives both scenes.
  BackButton::PrevSceneName = engine().scene().name();
  load_(sceneName);
}

bool Menu::OnBack() {
  engine().Quit();
  return true;
}

void BackButton::BackOrQuit() {
  if (PrevSceneName.empty()) {
    StartRoutine(StopAndQuit());
  } else {
    load_(PrevSceneName);
  }
}

bool BackButton::OnBack() {
  BackOrQuit();
  return true;
}

Routine BackButton::StopAndQuit() {
  // Looked up afresh for each check, so no pointer to a command is held from one frame to the
  // next.
  const auto commands = [this] { return engine().scene().GetAllInChildren<FfmpegCommand>(); };
  for (FfmpegCommand* command : commands()) command->StopFfmpeg();
  co_await Until([&] { return std::ranges::none_of(commands(), &FfmpegCommand::IsRunning); });
  engine().Quit();
}

}  // namespace velmix::Vantrel::Sample
