#pragma once

#include "bridge/extensions/player/player_panel.h"

namespace velmix {

class FfplayCommand;

/// The control panel of an `FfplayCommand`. Its slider runs from 0 to 1.
class FfplayPlayerUI final : public PlayerPanel {
 public:
  Handle<FfplayCommand> PlayerCommand;

  void OnClickPlayButton() override;

 private:
  void Update() override;
  void SeekToSlider(float value) override;

  double duration_ = 0;
};

}  // namespace velmix
