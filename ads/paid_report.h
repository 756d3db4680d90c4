#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/mobile_ads.h"

namespace velmix {

class Analytics;
class DeviceInfo;

/// What advertising needs of the platform. All of it outlives every advertisement's last event.
struct AdServices {
  MobileAds& sdk;
  Analytics& analytics;
  const DeviceInfo& device;
  std::string appVersion;
};

/// "wifi", "mobile", "other" or "unknown".
std::string GetNetworkType(const DeviceInfo& device);

/// The system's language, which is what the reports have always given as the location.
std::string GetCountryCode(const DeviceInfo& device);

/// The handler for a paid event: logs "ad_impression", and "ad_impression_positive" if it has earned
/// anything. `unitId` is read at that time.
std::function<void(const AdValue&)> PaidReport(AdServices services, AdFormat format,
                                               std::shared_ptr<const std::string> unitId);

}  // namespace velmix
