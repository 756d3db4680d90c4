#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/base/signal.h"
#include "engine/image/texture.h"

namespace velmix {

class Object;

enum class AdFormat { kBanner, kInterstitial, kRewardedInterstitial, kAppOpen, kNative };

struct AdRequest {
  AdFormat format;
  std::string unitId;
  std::map<std::string, std::string> extras;
};

/// What an impression has earned, in millionths of the currency's unit.
struct AdValue {
  std::int64_t Value = 0;
  std::string CurrencyCode;
};

class Ad {
 public:
  virtual ~Ad() = default;

  /// Once, when the user has first seen it.
  Signal<const AdValue&> paid;
};

/// A banner across the bottom of the screen. One shows at a time. A destroyed view ignores every call.
class BannerView : public Ad {
 public:
  Signal<> loaded;

  virtual void Load(AdRequest request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

/// An interstitial, a rewarded interstitial or an app-open advertisement. It shows once.
class FullScreenAd : public Ad {
 public:
  Signal<> opened;
  Signal<> closed;

  virtual bool CanShow() const = 0;
  /// Does nothing unless `CanShow`, or while another one is open. `onReward` is called if a rewarded
  /// advertisement is watched to its end.
  virtual void Show(std::function<void()> onReward = {}) = 0;
  /// One that is open stays open.
  virtual void Destroy() = 0;
};

/// The texts and pictures of an advertisement that the app lays out itself. Any of them may be missing.
class NativeAd : public Ad {
 public:
  enum class Part { kHeadline, kBody, kAdvertiser, kCallToAction, kIcon, kAdChoicesLogo, kPrice };

  std::string headline, body, advertiser, callToAction, price;
  TexturePtr icon;
  std::vector<TexturePtr> images;

  /// Tells the SDK which object shows a part. False if it did not take it.
  virtual bool Register(Part part, Object& object) = 0;
};

/// The ads SDK. Call it, and all that it gives out, on the main thread. It works on a thread of its own, and
/// hands every answer and event from there to the main thread, never within the call that caused it.
class MobileAds {
 public:
  enum class AdapterState { kNotReady, kReady, kUnknown };
  using AdapterStatusMap = std::map<std::string, AdapterState>;

  template <typename Kind>
  using OnLoad = std::function<void(const Result<std::shared_ptr<Kind>>&)>;

  virtual ~MobileAds() = default;

  virtual void SetTestDevices(std::vector<std::string> ids) = 0;
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> onDone) = 0;

  virtual std::shared_ptr<BannerView> CreateBanner() = 0;
  virtual void LoadFullScreen(AdRequest request, OnLoad<FullScreenAd> onLoad) = 0;
  virtual void LoadNative(AdRequest request, OnLoad<NativeAd> onLoad) = 0;

  /// The main-thread executor: runs `step` in the next frame.
  virtual void ExecuteInUpdate(std::function<void()> step) = 0;
};

}  // namespace velmix
