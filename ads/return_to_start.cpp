/*
 * Takes the user back to the start scene, winding the ad manager down on the way.
 */
#include "ads/return_to_start.h"

#include "ads/ad_manager.h"
#include "common/globals.h"
#include "common/scene_indexes.h"
#include "engine/engine.h"

namespace velmix {

void checkBannerScene::LoadLevelNow() {
  if (auto* ads = engine().Find<adsMMM>()) {
    ads->DestroyBannerAd();
    ads->showNative(false);
    // Its callback can show the advertisement without the manager, which is destroyed next.
    ads->LoadInterstitialAdandShow();
    ads->object().Destroy();
  }
  globals().Set(global::pathInput, "");
  engine().LoadScene(kStartScene);
}

}  // namespace velmix
