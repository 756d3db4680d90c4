/*
 * Parses the input as probe text and checks that lengths, counts and sizes are usable.
 */
#include <cmath>

#include "bridge/extensions/player/probe_text.h"
#include "tests/fuzz/fuzz.h"

void velmix::Fuzz(std::string_view input) {
  ProbedMedia media;
  ParseProbeText(input, 0, 0.1f, media);
  // Both halves are needed: infinity passes the comparison with zero, and a negative length is
  // finite.
  Require(std::isfinite(media.duration) && media.duration >= 0, "the duration is a length of time");
  Require(std::isfinite(media.timeBase) && media.timeBase >= 0, "a frame lasts a length of time");
  Require(media.frames >= 0, "the frames are a count");
  for (const FfmpegStream& s : media.streams) {
    Require(s.Width >= 0 && s.Height >= 0 && s.Channels >= 0 && s.SampleRate >= 0, "no size is negative");
    Require(std::isfinite(s.TimeBase) && s.TimeBase >= 0, "a stream's frame lasts a length of time");
  }
}
