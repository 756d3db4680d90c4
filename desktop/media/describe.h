#pragma once

#include <vector>

#include "desktop/media/demuxer.h"

namespace velmix {

/// The figures of an open container with these streams selected; -1 for none. `frameTimes` are the video
/// stream's, from `Demuxer::FrameTimes`, and become the figures' own.
MediaInfo Describe(const Demuxer& demuxer, int videoStream, int audioStream, std::vector<double> frameTimes);

}  // namespace velmix
