#pragma once

#include <memory>

#include "desktop/ads/ad_content.h"
#include "engine/base/main_queue.h"

namespace velmix {

/// The ads SDK of the desktop. It needs no network. Advertisements that outlive it raise no further events.
class DesktopAds final : public MobileAds {
 public:
  /// The inventory outlives the SDK.
  explicit DesktopAds(AdInventory& inventory) : inventory_(inventory) {}

  /// Call it once, before anything else. The surface lasts to the engine's last frame.
  void Attach(std::shared_ptr<MainQueue> mainQueue, AdSurface& surface);

  /// Every device counts as a test device here, since no advertiser is ever charged.
  void SetTestDevices(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }
  const std::vector<std::string>& testDevices() const { return testDevices_; }
  void Initialize(std::function<void(const AdapterStatusMap&)> onDone) override;
  std::shared_ptr<BannerView> CreateBanner() override;
  void LoadFullScreen(AdRequest request, OnLoad<FullScreenAd> onLoad) override;
  void LoadNative(AdRequest request, OnLoad<NativeAd> onLoad) override;
  void ExecuteInUpdate(std::function<void()> step) override;

  /// No load or event is on its way.
  bool idle() const;

  /// What the SDK shares with the advertisements that it has given out.
  struct Core;

 private:
  AdInventory& inventory_;
  std::shared_ptr<Core> core_;
  std::vector<std::string> testDevices_;
};

}  // namespace velmix
