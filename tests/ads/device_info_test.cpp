/*
 * Checks which network type LinuxDeviceInfo leads to and when it counts a host as reachable. Each
 * test builds a root folder of its own in a TempFolder and passes its path in, so routes and
 * interface types come from what is written there.
 */
#include <gtest/gtest.h>

#include "ads/paid_report.h"
#include "desktop/ads/linux_device_info.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

TEST(DeviceInfo, TheNetworkIsThatOfTheDefaultRoute) {
  const std::string header =
      "Iface Destination Gateway Flags RefCnt Use Metric Mask\n"
      "bridge0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\n";
  const auto via = [](const std::string& name) {
    return name + "\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\n";
  };
  struct Case {
    std::string ipv4, ipv6, type;
  };
  // In the first case wlp2 and eth0 have the same metric of 600, and the one listed first decides:
  // "wifi". The bridge0 line is in every table, and the last case shows that its nonzero
  // destination doesn't count as a default route.
  for (const auto& [ipv4, ipv6, type] :
       {Case{via("wlp2") + via("eth0"), "", "wifi"}, Case{via("eth0"), "", "other"},
        Case{"", "0 00 0 00 fe80 400 1 0 3 ww0\n", "mobile"},
        Case{"", "0 00 0 00 0 ffffffff 1 0 200200 lo\n", "unknown"}}) {
    TempFolder root;
    root.Write("proc/net/route", header + ipv4);
    root.Write("proc/net/ipv6_route", ipv6);
    root.Write("sys/class/net/wlp2/uevent", "DEVTYPE=wlan\nINTERFACE=wlp2\n");
    root.Write("sys/class/net/ww0/uevent", "INTERFACE=ww0\nDEVTYPE=wwan\n");
    const LinuxDeviceInfo device("English", "https://example.org", root.path());
    EXPECT_EQ(GetNetworkType(device), type);
    EXPECT_EQ(device.IsReachable(), type != "unknown");
  }
}

// The root stays empty, so there is no route at all. The two refused hosts merely begin like a
// loopback name.
TEST(DeviceInfo, ACatalogueOnLoopbackNeedsNoNetwork) {
  TempFolder root;
  const auto reaches = [&](const char* host) {
    return LinuxDeviceInfo("English", host, root.path()).IsReachable();
  };
  EXPECT_TRUE(reaches("http://127.0.0.1:4100") && reaches("http://localhost") && reaches("http://[::1]:80"));
  EXPECT_FALSE(reaches("http://127.example.org") || reaches("https://localhost.example.org"));
}

}  // namespace
}  // namespace velmix
