#pragma once

#include <functional>

namespace velmix::bench {

/// The wall time of one call of something short, in seconds. Google Benchmark repeats it often enough for a
/// steady figure, several times over, and this is the best of those.
double SecondsPerCall(const std::function<void()>& work);

}  // namespace velmix::bench
