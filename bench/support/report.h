#pragma once

#include <optional>
#include <string_view>

// The one way in which benchmarks print. A missed target is said loudly, but is no failure of the program.
//
//     Compare("export, 10 s", "s", ours.seconds, "lut3d", peer.seconds, AtMost(0.75));
//     export, 10 s     ours 3.1 s    lut3d 7.5 s    ratio 0.413    target <= 0.75    met

namespace velmix::bench {

struct Target {
  double limit;
  bool isUpperLimit;
};

inline Target AtMost(double limit) { return {limit, true}; }
inline Target AtLeast(double limit) { return {limit, false}; }

/// Our figure beside a peer's from the same run. The target is for ours divided by the peer's.
void Compare(std::string_view what, std::string_view unit, double ours, std::string_view peerName,
             double peer, std::optional<Target> target = {});

/// A figure that has no peer. The target is for the figure itself.
void Report(std::string_view what, std::string_view unit, double ours, std::optional<Target> target = {});

}  // namespace velmix::bench
