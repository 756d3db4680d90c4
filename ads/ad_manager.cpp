/*
 * Brings advertising up when the manager starts. Start runs the whole preload sequence at once;
 * mAwake runs it again at the end of the frame if the connectivity object exists and the device is
 * online.
 */
#include "ads/ad_manager.h"

#include "common/scene_indexes.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "platform/device_info.h"

namespace velmix {
namespace {

void LogAdapters(const MobileAds::AdapterStatusMap& adapters) {
  for (const auto& [name, state] : adapters) {
    if (state == MobileAds::AdapterState::kNotReady) Log("Adapter: {} not ready.", name);
    if (state == MobileAds::AdapterState::kReady) Log("Adapter: {} is initialized.", name);
  }
}

}  // namespace

void adsMMM::Start() {
  StartRoutine(mAwake());
  initAdmob();
  mThis = this;
}

Routine adsMMM::mAwake() {
  checkInternetObj = engine().root().Find("chkInternet");
  if (!checkInternetObj) co_return;

  const bool online = IsInternetAvailable();
  checkInternetObj->SetActive(!online);
  if (!online) co_return;
  co_await EndOfFrame();
  initAdmob();
}

void adsMMM::initAdmob() {
  // The advertisement is static, so a manager made after one has loaded skips the SDK setup.
  if (!nativeAd) {
    services_.sdk.SetTestDevices(listTest);
    services_.sdk.Initialize(LogAdapters);
  }
  LoadBannerAd();
  RequestAndLoadInterstitialAd();
  RequestAndLoadAppOpenAd();
  preloadNative();
  preloadMidNative();
  preloadEndNative();
  RequestAndLoadRewardedInterstitialAd();
}

bool adsMMM::IsInternetAvailable() const { return services_.device.IsReachable(); }

void adsMMM::OnSceneLoaded(int buildIndex) {
  if (buildIndex == kVideoScene) showNative(false);
}

std::function<void(const AdValue&)> adsMMM::ReportFor(AdFormat format, const std::string& unit) const {
  // The pointer aims at one string but shares ownership of the whole Units, so the report can
  // still read the id once the manager has gone. The unit must therefore be a field of units_.
  return PaidReport(services_, format, {units_, &unit});
}

}  // namespace velmix
