/*
 * Loads and shows the interstitial, rewarded interstitial and app-open advertisements. The
 * preloads go through LoadFullScreen, which lets the caller store the advertisement and then
 * connects its paid report. Popups are loaded at the moment they are wanted and shown on arrival,
 * while the other two are shown from the field that holds them.
 */
#include "ads/ad_manager.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/graph/graph.h"

namespace velmix {

void adsMMM::LoadFullScreen(AdFormat format, const std::string& unit,
                            std::function<void(const std::shared_ptr<FullScreenAd>&)> onLoaded) {
  services_.sdk.LoadFullScreen({format, unit}, [self = Handle(this), onLoaded = std::move(onLoaded),
                                                report = ReportFor(format, unit)](const auto& ad) {
    // The callers' onLoaded lambdas capture a raw this, so self has to be checked before they run.
    if (!ad || !self) return;
    onLoaded(*ad);
    (*ad)->paid.Connect(report);
  });
}

void adsMMM::ForwardOpeningAndClosing(FullScreenAd& ad) {
  ad.opened.Connect(*this, [this] { OnAdOpeningEvent.Emit(); });
  ad.closed.Connect(*this, [this] { OnAdClosedEvent.Emit(); });
}

void adsMMM::RequestAndLoadInterstitialAd() {
  // Keeps the repeated run of initAdmob from requesting another once one has loaded.
  if (isInterstitialLoaded) return;
  Log("popup request");
  if (interstitial) interstitial->Destroy();
  LoadFullScreen(AdFormat::kInterstitial, popupID, [this](const auto& ad) {
    interstitial = ad;
    isInterstitialLoaded = true;
    ad->closed.Connect(*this, &adsMMM::closedPopup);
  });
}

void adsMMM::closedPopup() {
  popupDone = false;
  isInterstitialLoaded = false;
  StartRoutine(waitforLoad());
}

Routine adsMMM::waitforLoad() {
  co_await Seconds(2);
  RequestAndLoadInterstitialAd();
}

void adsMMM::showPopupr(bool isShowPopup) {
  // The interstitial is tested for presence only; the one shown is loaded afresh below.
  if (isrewarded || !interstitial || !isShowPopup) return;
  isSelectImg = false;
  LoadInterstitialAdandShow();
}

void adsMMM::LoadInterstitialAdandShow() {
  // Destroy leaves the pointer set, so showPopupr still gets past its check if this load fails.
  if (interstitial) interstitial->Destroy();
  services_.sdk.LoadFullScreen(
      {AdFormat::kInterstitial, popupID},
      [self = Handle(this), report = ReportFor(AdFormat::kInterstitial, popupID)](const auto& ad) {
        if (!ad) return;
        (*ad)->Show();
        (*ad)->paid.Connect(report);
        if (!self) return;
        self->interstitial = *ad;
        // The first flag makes Update renew the banner, the second lets the next
        // RequestAndLoadInterstitialAd through.
        self->popupDone = false;
        self->isInterstitialLoaded = false;
      });
}

void adsMMM::RequestAndLoadRewardedInterstitialAd() {
  // The field is emptied before the load, so IsRewardAvailable is false until the new
  // advertisement arrives, and stays false if the load fails.
  if (const auto held = std::exchange(interstitialAd, nullptr)) held->Destroy();
  LoadFullScreen(AdFormat::kRewardedInterstitial, rewardID, [this](const auto& ad) {
    interstitialAd = ad;
    ForwardOpeningAndClosing(*ad);
  });
}

void adsMMM::showRewardNow() {
  if (!interstitialAd) return;
  interstitialAd->Show([self = Handle(this)] {
    if (self) self->earnedCallback();
  });
}

void adsMMM::earnedCallback() {
  // While this is true showPopupr refuses, so no popup can follow the reward until waitfor5min
  // clears it a second later and requests the next advertisement.
  isrewarded = true;
  StartRoutine(waitfor5min());
  const Object* claimant = globals().Get(global::mClaim).get();
  if (auto* graph = claimant ? claimant->Get<Graph>() : nullptr) graph->SendEvent("y");
}

Routine adsMMM::waitfor5min() {
  co_await Seconds(1);
  isrewarded = false;
  RequestAndLoadRewardedInterstitialAd();
}

void adsMMM::RequestAndLoadAppOpenAd() {
  DestroyAppOpenAd();
  LoadFullScreen(AdFormat::kAppOpen, openAppID, [this](const auto& ad) {
    openAd = ad;
    // An advertisement loaded at 10:00 is refused from 14:00 on, as IsAppOpenAdAvailable compares
    // with a strict less-than.
    appOpenExpireTime = engine().clock().WallTime() + APPOPEN_TIMEOUT;
    ForwardOpeningAndClosing(*ad);
  });
}

void adsMMM::LoadAppOpenAd() {
  services_.sdk.LoadFullScreen({AdFormat::kAppOpen, openAppID}, [self = Handle(this)](const auto& ad) {
    if (ad && self) self->openAd = *ad;
  });
}

void adsMMM::DestroyAppOpenAd() {
  if (const auto held = std::exchange(openAd, nullptr)) held->Destroy();
}

bool adsMMM::IsAppOpenAdAvailable() const {
  return openAd && openAd->CanShow() && engine().clock().WallTime() < appOpenExpireTime;
}

void adsMMM::ShowAppOpenAd() {
  if (IsAppOpenAdAvailable() && !isSelectImg) openAd->Show();
}

void adsMMM::OnPause(bool paused) {
  Log("App State is {}", paused ? "True" : "False");
  // At the return and not at the pause: an app that runs in the background would show it to nobody.
  services_.sdk.ExecuteInUpdate([self = Handle(this), paused] {
    if (self && !paused) self->ShowAppOpenAd();
  });
}

}  // namespace velmix
