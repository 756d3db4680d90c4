/*
 * Keeps one banner view, which the plain and the collapsible banner take in turn, and settles on
 * load whether it shows. Clearing popupDone makes the next Update that finds the main scroll view
 * registered hide the banner and request a collapsible one, once.
 */
#include "ads/ad_manager.h"
#include "common/globals.h"
#include "common/scene_indexes.h"
#include "engine/engine.h"

namespace velmix {

void adsMMM::Update() {
  if (!globals().Has(global::mainScrollView)) return;
  mainScrollView = globals().Get(global::mainScrollView);
  if (mainScrollView && mainScrollView->activeSelf()) showNative(false);

  if (popupDone) return;
  DestroyBannerAd();
  showBanner();
  popupDone = true;
}

void adsMMM::LoadBannerAd() { ReplaceBanner(&adsMMM::LoadedBanner, {}); }

void adsMMM::LoadBannerShowAd() { ReplaceBanner(&adsMMM::ShowBannerIfStarted, {{"collapsible", "bottom"}}); }

void adsMMM::ReplaceBanner(Handler onLoaded, std::map<std::string, std::string> extras) {
  if (bannerView) bannerView->Destroy();
  bannerView = services_.sdk.CreateBanner();
  bannerView->loaded.Connect(*this, onLoaded);
  bannerView->paid.Connect(ReportFor(AdFormat::kBanner, bannerID));
  bannerView->Load({AdFormat::kBanner, bannerID, std::move(extras)});
}

void adsMMM::LoadedBanner() {
  if (!globals().Has(global::mainScrollView)) return;
  mainScrollView = globals().Get(global::mainScrollView);
  const bool onHomeList = mainScrollView && mainScrollView->activeSelf();
  // In the start scene with the list inactive, for example, both halves of the inner test are
  // false, so the banner hides even with bannerStart set.
  if (bannerStart && (onHomeList || engine().scene().name() != kStartSceneName)) {
    bannerView->Show();
  } else {
    bannerView->Hide();
  }
}

void adsMMM::ShowBannerIfStarted() {
  if (isStart) bannerView->Show();
}

// A request made without a view leaves bannerShowing false, so a later call may load again. Once
// the flag is set, calls do nothing until DestroyBannerAd or removeBanner clears it.
void adsMMM::RequestBannerAd() {
  if (bannerShowing) return;
  if (!bannerView) {
    LoadBannerShowAd();
  } else if (isStart) {
    LoadBannerShowAd();
    bannerShowing = true;
  }
}

void adsMMM::DestroyBannerAd() {
  if (std::exchange(bannerShowing, false) && bannerView) bannerView->Hide();
}

void adsMMM::removeBanner() {
  if (bannerView) bannerView->Destroy();
  bannerShowing = false;
}

}  // namespace velmix
