/*
 * Tells which kind of network is active by reading the kernel's text files, without opening a
 * connection. ActiveNetwork takes the interface of the default route, IPv4 before IPv6, and looks
 * up its device type. The files are read anew at each call, and one that cannot be opened counts
 * as empty. Every path starts with root_, so another folder tree can take the system's place.
 */
#include "desktop/ads/linux_device_info.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/base/strings.h"

namespace velmix {
namespace {

using Row = std::vector<std::string>;

/// The words of each line. These files report no size, so they are read as streams.
std::vector<Row> ReadTable(const std::string& path) {
  std::vector<Row> rows;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return rows;
}

/// The kernel lists the preferred route first.
std::string DefaultInterface(const std::string& root) {
  for (const Row& route : ReadTable(root + "/proc/net/route")) {
    if (route.size() >= 8 && route[1] == "00000000" && route[7] == "00000000") return route[0];
  }
  for (const Row& route : ReadTable(root + "/proc/net/ipv6_route")) {
    // A prefix length of 0 marks the default route; entries on the loopback interface lead
    // nowhere.
    if (route.size() >= 10 && route[1] == "00" && route[9] != "lo") return route[9];
  }
  return {};
}

bool IsLoopback(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  const std::string_view name = url.substr(0, url.find_first_of(":/"));
  const bool numeric = name.find_first_not_of("0123456789.") == std::string_view::npos;
  return url.starts_with("[::1]") || ToLower(name) == "localhost" || (numeric && name.starts_with("127."));
}

}  // namespace

LinuxDeviceInfo::LinuxDeviceInfo(std::string language, std::string_view catalogueHost, std::string root)
    : language_(std::move(language)), localCatalogue_(IsLoopback(catalogueHost)), root_(std::move(root)) {}

DeviceInfo::Network LinuxDeviceInfo::ActiveNetwork() const {
  const std::string name = DefaultInterface(root_);
  if (name.empty()) return Network::kNone;
  for (const Row& line : ReadTable(root_ + "/sys/class/net/" + name + "/uevent")) {
    if (line == Row{"DEVTYPE=wlan"}) return Network::kWifi;
    if (line == Row{"DEVTYPE=wwan"}) return Network::kMobile;
  }
  return Network::kOther;
}

}  // namespace velmix
