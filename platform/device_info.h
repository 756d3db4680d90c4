#pragma once

#include <string>

namespace velmix {

/// What the device is connected to, and how it is set up. Main thread only.
class DeviceInfo {
 public:
  enum class Network { kNone, kWifi, kMobile, kOther };

  virtual ~DeviceInfo() = default;

  /// The connection that leads out of the device.
  virtual Network ActiveNetwork() const = 0;
  /// Whether the app has a way to its catalogue: some network, or none needed.
  virtual bool IsReachable() const = 0;
  /// In English, such as "French"; or "Unknown".
  virtual std::string SystemLanguage() const = 0;
};

}  // namespace velmix
