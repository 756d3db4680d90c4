#pragma once

#include <optional>
#include <span>

namespace velmix {

/// The pace at which a video's frames come where they come steadily, and where they fall within it.
struct FrameRhythm {
  /// Frames a second.
  double rate = 0;
  /// In seconds, from 0 up to a frame's length: the steady frames begin at about `offset` + k / `rate`.
  double offset = 0;
};

/// Reads the rhythm from when the frames begin, in seconds and in order. A phone often writes its first frame
/// early, stalls, jitters by a few milliseconds, or changes its pace. The rhythm is the fastest pace that the
/// frames keep up for a while, so that a film at that rate drops none of them; a pace within 1% of one of
/// `declared` is taken as that one. Nothing for fewer than three frames.
std::optional<FrameRhythm> SteadyRhythm(std::span<const double> begins, std::span<const double> declared);

}  // namespace velmix
