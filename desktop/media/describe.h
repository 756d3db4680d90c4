#pragma once

#include "desktop/media/demuxer.h"

namespace velmix {

/// The figures of an open container with these streams selected; -1 for none.
MediaInfo Describe(const Demuxer& demuxer, int videoStream, int audioStream);

}  // namespace velmix
