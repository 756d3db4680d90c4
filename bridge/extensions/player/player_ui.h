#pragma once

#include "bridge/extensions/player/player_panel.h"

namespace velmix {

class FfmpegPlayerCommand;

/// The control panel of an `FfmpegPlayerCommand`. Its slider counts seconds. The loop switch restarts a
/// player that has reached its end, but not one that was paused or has failed.
class FfmpegPlayerUI final : public PlayerPanel {
 public:
  Handle<FfmpegPlayerCommand> PlayerCommand;

  void OnClickPlayButton() override;

 private:
  void Update() override;
  void SeekToSlider(float value) override;

  bool ignoreLoop_ = false;
  /// The button has asked for a stop, and the player still plays.
  bool pausing_ = false;
  float duration_ = 0;
};

}  // namespace velmix
