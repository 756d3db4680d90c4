/*
 * Links the shared panel to an `FfplayCommand`: `Update` passes the loop toggle on and shows the
 * player's state and times, and slider moves go back as seeks.
 */
#include "bridge/extensions/ffplay/ffplay_player_ui.h"

#include "bridge/extensions/ffplay/ffplay_command.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace velmix {

void FfplayPlayerUI::OnClickPlayButton() {
  if (PlayerCommand->IsRunning()) {
    PlayerCommand->TogglePause();
  } else {
    PlayerCommand->Play();
  }
}

void FfplayPlayerUI::Update() {
  FfplayCommand& player = *PlayerCommand;
  player.SetLoop(LoopToggle->isOn);
  ShowState(player.IsRunning() && !player.Paused());
  if (!player.IsRunning()) return;
  duration_ = player.Duration();
  const double position = player.CurrentTime();
  // No time is known yet, as with the initial -1.
  if (position <= 0) return;
  // Left alone during a drag, or playback would pull the handle away.
  if (!isSliding() && duration_ > 0) TimeSlider->SetValue(static_cast<float>(position / duration_));
  ShowTimes(position, duration_);
}

void FfplayPlayerUI::SeekToSlider(float value) { PlayerCommand->Seek(value); }

}  // namespace velmix
