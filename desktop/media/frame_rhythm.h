#pragma once

#include <optional>
#include <span>

namespace velmix {

/// Frames a second, the most that an export takes, whatever a clip declares or its frames keep.
inline constexpr double kFastestFrameRate = 240;

/// The rate at which to film a video whose frames begin at `begins`, in seconds and in order, and end at
/// `end`, so that no frame is lost and each is shown near its time. A phone often writes its first frame
/// early, stalls, jitters by a few milliseconds, or changes its pace; a screen recorder sends bursts. The
/// rate is the fastest pace that the frames keep up for a while, and no less than the least rate at which a
/// film of the whole clip loses none of them. One of `declared` that the frames bear out and that lies within
/// 1% of that pace is taken in its place, so that a steady clip keeps its own. At most `kFastestFrameRate`;
/// nothing for fewer than three frames.
std::optional<double> SteadyRate(std::span<const double> begins, double end,
                                 std::span<const double> declared);

}  // namespace velmix
