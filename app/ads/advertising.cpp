#include "app/ads/advertising.h"

#include "ads/ad_manager.h"
#include "app/ads/native_views.h"
#include "app/services.h"
#include "app/theme/controls.h"
#include "catalogue/looks/template_item.h"
#include "common/globals.h"
#include "common/settings.h"
#include "engine/engine.h"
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
    wasLoading_ = !adsMMM::nativeAd;
  }

  /// A load that ends later fills the view, but does not bring it here; and the home list, when its load
  /// ends, hides the view also while this page covers the list. Either way the view comes back.
  void Update() override {
    if (!adsMMM::mThis || !adsMMM::nativeAd) return;
    if (std::exchange(wasLoading_, false) || !place_->activeSelf()) adsMMM::mThis->showNative(true);
  }

  void OnDisable() override {
    if (adsMMM::mThis) adsMMM::mThis->showBanner();
  }

  Handle<Object> place_;
  bool wasLoading_ = false;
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
  note.SetSiblingIndex(0);
  note.Add<Box>(kRaised);
  AddCentredLabel(note, "No network. Your own .cube files still work.", kCaption);
}

void AddStartNativePlace(Object& column, Services& services) {
  if (!services.settings.adsEnabled) return;
  column.Add<StartNativeHost>(column.AddChild("StartNative", Placement::Height(kNativeRowHeight)));
}

void AddTipButton(Object& topBar, Object& panel, Services& services) {
  if (!services.settings.adsEnabled) return;
  AddButton(topBar, "ShowTip", {.label = "Tip (ad)", .kind = ButtonKind::kQuiet}).clicked.Connect([&panel] {
    if (auto* item = panel.GetInChildren<TemplateItem>()) item->showPopup();
  });
}

}  // namespace velmix
