#pragma once

#include "desktop/ads/ad_content.h"
#include "engine/scene/object.h"

namespace velmix {

/// Shows the SDK's banners under the scene, which gives up that room, and its full-screen advertisements over
/// it. Add it to an object that is kept across scenes and fills the screen.
class AdOverlay final : public Component, public AdSurface {
 public:
  void ShowBanner(const Creative& creative, bool collapsible) override;
  void HideBanner() override;
  void ShowFullScreen(const Creative& creative, FullScreenEvents events) override;

 private:
  void Update() override;
  Routine RemoveBannerSoon();

  Handle<Object> banner_;
  RoutineHandle removal_;
};

}  // namespace velmix
