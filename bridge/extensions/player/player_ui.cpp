/*
 * Turns the button, slider and loop switch into starts, stops and seeks of the player, and on each
 * Update shows its state and decides whether to loop it.
 */
#include "bridge/extensions/player/player_ui.h"

#include "bridge/extensions/player/player_command.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace velmix {

void FfmpegPlayerUI::OnClickPlayButton() {
  ignoreLoop_ = pausing_ = PlayerCommand->IsPlaying();
  pausing_ ? PlayerCommand->StopFfmpeg() : PlayerCommand->StartFfmpeg();
}

void FfmpegPlayerUI::Update() {
  FfmpegPlayerCommand& player = *PlayerCommand;
  const bool playing = player.IsPlaying();
  pausing_ = pausing_ && playing;
  if (!LoopToggle->isOn) {
    ignoreLoop_ = true;
  } else if (playing) {
    // This outlasts the stop: a pause by the button leaves it true, while an end that the player
    // reached by itself leaves it false and so lets it loop.
    ignoreLoop_ = pausing_;
  } else if (!ignoreLoop_ && !player.HasFailed()) {
    player.StartFfmpeg();
    ignoreLoop_ = true;  // until it plays
  }

  ShowState(playing);
  if (playing) duration_ = player.Duration();
  if (!isSliding()) {
    if (player.Duration() > 0) TimeSlider->maxValue = player.Duration();
    TimeSlider->SetValue(player.Time());
  }
  ShowTimes(player.Time(), duration_);
}

void FfmpegPlayerUI::SeekToSlider(float value) { PlayerCommand->SetTime(value); }

}  // namespace velmix
