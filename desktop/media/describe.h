#pragma once

#include <span>

#include "desktop/media/demuxer.h"

namespace velmix {

/// The figures of an open container with these streams selected; -1 for none. `frameTimes` are the video
/// stream's, from `Demuxer::FrameTimes`.
MediaInfo Describe(const Demuxer& demuxer, int videoStream, int audioStream,
                   std::span<const double> frameTimes);

}  // namespace velmix
