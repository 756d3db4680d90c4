/*
 * Turns an advertisement's paid event into analytics events. PaidReport fixes the format's words
 * when the handler is made, but the unit id, language and network type are read when the event
 * fires, so they describe that moment. The handler shares ownership of the id and can run after
 * the manager has gone.
 */
#include "ads/paid_report.h"

#include "platform/analytics.h"
#include "platform/device_info.h"

namespace velmix {
namespace {

/// The format's name in each of the two events.
struct FormatWords {
  std::string impression;
  std::string positive;
};

// Native is the one format whose two words differ: "nativeads" goes into ad_impression and
// "native" into ad_impression_positive. It leaves the switch by break, so the last return serves
// it.
FormatWords WordsFor(AdFormat format) {
  switch (format) {
    case AdFormat::kBanner:
      return {"banner", "banner"};
    case AdFormat::kInterstitial:
      return {"popup", "popup"};
    case AdFormat::kRewardedInterstitial:
      return {"reward", "reward"};
    case AdFormat::kAppOpen:
      return {"openapp", "openapp"};
    case AdFormat::kNative:
      break;
  }
  return {"nativeads", "native"};
}

}  // namespace

std::string GetNetworkType(const DeviceInfo& device) {
  switch (device.ActiveNetwork()) {
    case DeviceInfo::Network::kWifi:
      return "wifi";
    case DeviceInfo::Network::kMobile:
      return "mobile";
    case DeviceInfo::Network::kOther:
      return "other";
    case DeviceInfo::Network::kNone:
      // No active network also ends up as "unknown", so the report's field is never empty.
      break;
  }
  return "unknown";
}

std::string GetCountryCode(const DeviceInfo& device) { return device.SystemLanguage(); }

std::function<void(const AdValue&)> PaidReport(AdServices services, AdFormat format,
                                               std::shared_ptr<const std::string> unitId) {
  // Copying services copies its references, not what they refer to; only appVersion becomes the
  // handler's own.
  return [services = std::move(services), words = WordsFor(format),
          unitId = std::move(unitId)](const AdValue& paid) {
    // Value counts millionths of the currency unit, so 2500 is reported as 0.0025. The cast has to
    // come before the division, which would otherwise be done in integers and give 0.
    const double revenue = static_cast<double>(paid.Value) / 1'000'000;
    services.analytics.LogEvent("ad_impression", {{"value", revenue},
                                                  {"currency", paid.CurrencyCode},
                                                  {"ad_format", words.impression},
                                                  {"ad_source", "admob"},
                                                  {"ad_unit_id", *unitId},
                                                  {"locale", services.device.SystemLanguage()},
                                                  {"app_version", services.appVersion},
                                                  {"network_type", GetNetworkType(services.device)},
                                                  {"location", GetCountryCode(services.device)}});
    if (paid.Value <= 0) return;
    services.analytics.LogEvent("ad_impression_positive", {{"value", revenue},
                                                           {"currency", paid.CurrencyCode},
                                                           {"ad_format", words.positive},
                                                           {"ad_platform", "admob"}});
  };
}

}  // namespace velmix
