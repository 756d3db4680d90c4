#pragma once

#include <vector>

#include "server/generator/music/score.h"

namespace velmix::music {

/// The piece as interleaved stereo at `kSampleRate`: a whole number of seconds that ends in silence. All
/// pieces come out about equally loud, with room below full scale for the overshoot of a lossy coder.
std::vector<float> Mixdown(const Piece& piece);

}  // namespace velmix::music
