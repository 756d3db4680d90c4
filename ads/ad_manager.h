#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/paid_report.h"
#include "engine/scene/object.h"

namespace velmix {

/// The ad manager: sets the SDK up, preloads every format and shows each at its place. Its object is kept
/// across scenes, until `checkBannerScene` returns to the start scene, which makes a new one. With
/// advertising switched off there is none, so callers look first:
///
///     if (auto* ads = engine().Find<adsMMM>()) ads->showNative(false);
///
/// Defined by job in ad_manager.cpp, banners.cpp, full_screen.cpp and native/loading.cpp. Main thread only.
class adsMMM final : public Component {
  /// Shared with the paid reports, which may outlive the manager.
  struct Units {
    std::string banner, popup, reward, openApp, native, midNative, endNative;
  };
  std::shared_ptr<Units> units_ = std::make_shared<Units>();

 public:
  explicit adsMMM(AdServices services) : services_(std::move(services)) {}

  /// The manager that has started, while it lives.
  static inline Handle<adsMMM> mThis;
  /// Loaded once for the process, and handed to the views of every later manager.
  static inline std::shared_ptr<NativeAd> nativeAd, nativeMidAd, nativeEndAd;

  std::string& bannerID = units_->banner;
  std::string& popupID = units_->popup;
  std::string& rewardID = units_->reward;
  std::string& openAppID = units_->openApp;
  std::string& nativeID = units_->native;
  std::string& midnativeID = units_->midNative;
  std::string& endnativeID = units_->endNative;
  std::vector<std::string> listTest;
  /// The templates of the start, mid and end views. Each carries a `nativeAdsPanel`.
  Prefab nativeObj, nativeObjMid, nativeObjEnd;
  /// Of a rewarded interstitial or the app-open advertisement.
  Signal<> OnAdOpeningEvent, OnAdClosedEvent;

  /// The user is away in the picker or the share sheet, so no app-open advertisement greets the return.
  bool isSelectImg = false;
  /// False asks the next frame to hide the banner and request it again.
  bool popupDone = false;
  /// The plain banner may show.
  bool bannerStart = false;
  /// `showNativeAdv` has run, so the collapsible banner may load and show.
  bool isStart = false;
  Handle<Object> advNative, midNative, endNative;

  void initAdmob();
  bool IsInternetAvailable() const;
  void setOpenFree() { isSelectImg = false; }

  /// The plain and the collapsible banner. Loading either replaces the one before.
  void LoadBannerAd();
  void LoadBannerShowAd();
  void showBanner() { RequestBannerAd(); }
  void RequestBannerAd();
  /// Only hides, and only the collapsible banner.
  void DestroyBannerAd();
  void removeBanner();
  void setBannerStart(bool mayShow) { bannerStart = mayShow; }

  void RequestAndLoadInterstitialAd();
  /// The advertisement shows when it has loaded, also if the manager has gone by then.
  void LoadInterstitialAdandShow();
  void showPopupr(bool isShowPopup);
  void RequestAndLoadRewardedInterstitialAd();
  /// An earned reward sends "y" to the graph of the global `mClaim`.
  void showRewardNow();
  /// Whether `showRewardNow` would show anything.
  bool IsRewardAvailable() const { return interstitialAd && interstitialAd->CanShow(); }
  void RequestAndLoadAppOpenAd();
  void LoadAppOpenAd();
  void DestroyAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd();

  void preloadNative();
  void preloadMidNative();
  void preloadEndNative();
  /// Shows or hides the start view, which lies in the global `nativePos`.
  void showNative(bool isShowNative);
  void showNativeAdv(Object& go);
  /// True places the view in the slot that asked last.
  void showMidNative(bool isShowNative);
  void showEndNative(bool isShowNative);

 private:
  /// What tells the three native advertisements apart.
  struct NativeKind {
    std::shared_ptr<NativeAd>& held;
    Handle<Object>& view;
    const Prefab& viewTemplate;
    const std::string& unit;
  };
  using Handler = void (adsMMM::*)();

  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  void Start() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnSceneLoaded(int buildIndex) override;
  Routine mAwake();
  /// `unit` is one of the fields above.
  std::function<void(const AdValue&)> ReportFor(AdFormat format, const std::string& unit) const;

  void ReplaceBanner(Handler onLoaded, std::map<std::string, std::string> extras);
  void LoadedBanner();
  void ShowBannerIfStarted();

  /// `onLoaded` runs if the load succeeds and the manager still lives.
  void LoadFullScreen(AdFormat format, const std::string& unit,
                      std::function<void(const std::shared_ptr<FullScreenAd>&)> onLoaded);
  void ForwardOpeningAndClosing(FullScreenAd& ad);
  void closedPopup();
  Routine waitforLoad();
  void earnedCallback();
  Routine waitfor5min();

  NativeKind startKind() { return {nativeAd, advNative, nativeObj, nativeID}; }
  NativeKind midKind() { return {nativeMidAd, midNative, nativeObjMid, midnativeID}; }
  NativeKind endKind() { return {nativeEndAd, endNative, nativeObjEnd, endnativeID}; }
  void LoadNative(const NativeKind& kind, Handler onLoaded, std::string failureLine = {});
  void PreloadSlotView(const NativeKind& kind, Handler onLoaded, std::string failureLine = {});
  void PlaceView(const NativeKind& kind, Object& parent);
  void PlaceInCurrentSlot(const NativeKind& kind);
  void HandleNativeAdLoaded();
  void HandleNativeMidAdLoaded();
  void HandleNativeEndAdLoaded();

  AdServices services_;
  Handle<Object> checkInternetObj;
  Handle<Object> mainScrollView;
  Handle<Object> nativeTrans;

  std::shared_ptr<BannerView> bannerView;
  /// A collapsible banner was requested and has not been hidden since.
  bool bannerShowing = false;

  /// The last one received. It stays once destroyed, as the sign that interstitials can be had.
  std::shared_ptr<FullScreenAd> interstitial;
  bool isInterstitialLoaded = false;
  /// The rewarded interstitial.
  std::shared_ptr<FullScreenAd> interstitialAd;
  bool isrewarded = false;
  std::shared_ptr<FullScreenAd> openAd;
  std::chrono::system_clock::time_point appOpenExpireTime;
};

}  // namespace velmix
