#include "app/ads/advertising.h"

#include "ads/ad_manager.h"
#include "app/ads/native_views.h"
#include "app/services.h"
#include "app/theme/controls.h"
#include "common/globals.h"
#include "common/settings.h"
#include "engine/engine.h"
#include "engine/graph/graph.h"
#include "engine/render/camera.h"

namespace velmix {
namespace {

using namespace theme;

/// Brings the start view in while its object shows, in place of the banner.
class StartNativeHost final : public Component {
 public:
  explicit StartNativeHost(Object& place) : place_(place) {}

 private:
  void OnEnable() override {
    globals().Set(global::nativePos, place_);
    if (adsMMM::mThis) adsMMM::mThis->showNativeAdv(*place_);
  }

  void OnDisable() override {
    if (adsMMM::mThis) adsMMM::mThis->showBanner();
  }

  Handle<Object> place_;
};

/// Keeps a button usable only while there is a rewarded advertisement to play.
class RewardOffer final : public Component {
  void Update() override {
    object().Get<Button>()->interactable = adsMMM::mThis && adsMMM::mThis->IsRewardAvailable();
  }
};

}  // namespace

void AddAdManager(Object& root, Services& services) {
  if (!services.settings.adsEnabled) return;
  Engine& engine = root.engine();

  Object& parking = root.AddChild("AdParking");
  parking.Add<Stage>();
  engine.globals().Set(global::contentVisible, parking);

  auto& ads = engine.kept().AddChild("AdsManager").Add<adsMMM>(services.ads);
  engine.globals().Set(global::objAdsManager, ads.object());
  ads.bannerID = "house/banner";
  ads.popupID = "house/interstitial";
  ads.rewardID = "house/rewarded";
  ads.openAppID = "house/app-open";
  ads.nativeID = "house/native-start";
  ads.midnativeID = "house/native-mid";
  ads.endnativeID = "house/native-end";
  ads.nativeObj = ads.nativeObjMid = AddNativeRow;
  ads.nativeObjEnd = AddNativeTile;
  ads.setBannerStart(true);
  // One that was closed before its end is spent, and the manager reloads only after a reward.
  ads.OnAdClosedEvent.Connect(ads, [&ads] {
    if (!ads.IsRewardAvailable()) ads.RequestAndLoadRewardedInterstitialAd();
  });
}

void AddInternetNote(Object& column, Services& services) {
  if (!services.settings.adsEnabled) return;
  Object& note = column.AddChild("chkInternet", Placement::Height(24));
  note.Add<Box>(kRaised);
  AddCentredLabel(note, "No network. Your own .cube files still work.", kCaption);
}

void AddStartNativePlace(Object& column, Services& services) {
  if (!services.settings.adsEnabled) return;
  column.Add<StartNativeHost>(column.AddChild("StartNative", Placement::Height(kNativeRowHeight)));
}

void OfferReward(Button& button, std::function<void()> onEarned) {
  Object& object = button.object();
  object.Add<RewardOffer>();
  auto& claim = object.Add<Graph>();
  claim.AddState("Offered").On("y", "Earned");
  claim.AddState("Earned").Do(std::move(onEarned)).Then("Offered");
  button.clicked.Connect([&object] {
    object.engine().globals().Set(global::mClaim, object);
    adsMMM::mThis->showRewardNow();
  });
}

}  // namespace velmix
