#pragma once

#include <string_view>

namespace velmix::preference {

/// The ID of the trending category, copied from the remote configuration.
inline constexpr std::string_view kHotTrend = "hot_trend";
/// Not 0 once the user has dealt with the rating prompt.
inline constexpr std::string_view kRate = "rate";

}  // namespace velmix::preference
