#pragma once

#include "engine/scene/component.h"

namespace velmix {

/// The way back from an editor.
class checkBannerScene final : public Component {
 public:
  /// Asks for an interstitial, tears the ad manager down, forgets the picked file and loads the start scene.
  void LoadLevelNow();
};

}  // namespace velmix
