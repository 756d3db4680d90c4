#pragma once

#include <string_view>

// How an export hands its RGB picture to H.264 so that players read it as it was graded. Left alone, FFmpeg
// would convert by BT.601 and not say so, and players would read that as BT.709.

namespace velmix {

/// The end of a filter graph: even sides for 4:2:0, cut and not scaled so that no pixel is blurred, and at
/// least 2 by 2; then BT.709 in the limited range. It holds no blank and no double quote, so it may stand
/// in a command text as it is.
inline constexpr std::string_view kBt709Filters =
    "crop=max(iw-mod(iw\\,2)\\,1):max(ih-mod(ih\\,2)\\,1):0:0,"
    "scale=max(iw\\,2):max(ih\\,2):out_color_matrix=bt709:out_range=tv,format=yuv420p";

/// The output options that tell players so.
inline constexpr std::string_view kBt709Tags =
    "-colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv";

}  // namespace velmix
