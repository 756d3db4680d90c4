#pragma once

#include "platform/device_info.h"

namespace velmix {

/// Reads the network from the kernel's routing tables and device list.
class LinuxDeviceInfo final : public DeviceInfo {
 public:
  /// A catalogue on this machine can be reached without a network. `root` is where "/proc" and "/sys" lie.
  LinuxDeviceInfo(std::string language, std::string_view catalogueHost, std::string root = {});

  Network ActiveNetwork() const override;
  bool IsReachable() const override { return localCatalogue_ || ActiveNetwork() != Network::kNone; }
  std::string SystemLanguage() const override { return language_; }

 private:
  std::string language_;
  bool localCatalogue_;
  std::string root_;
};

}  // namespace velmix
