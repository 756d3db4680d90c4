#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace velmix {

/// Which frame of a clip each frame of a film at an even rate shows, however unevenly the clip's frames come.
///
/// Each frame of the clip takes a tick of the film of its own: the one nearest its time, or else the next one
/// free. A tick without a frame of its own holds the one before. A frame is put only on a tick that lies
/// within half a tick of a time at which the frame is on display, so that a film shows at each tick what the
/// clip shows then; a frame that finds no such tick free is left out rather than push the frames after it
/// late. Nothing is left out where the film's rate is not below the pace that the frames keep.
struct FilmFrames {
  /// For each tick, the index of the frame that it shows.
  std::vector<std::size_t> shown;
  /// How many of the frames that begin within the film no tick shows. One that begins less than 2 ms after
  /// its start counts only where it lasts that long, as a first frame of 2 ms does.
  std::size_t lost = 0;
};

/// `begins` are when the frames begin, in seconds and in order; the last stays on display. Tick k of the film
/// is at `from` + k / `rate`. The film lasts from `from` to `until`, in as many ticks as fit, and
/// one more where the last frame that begins before `until` needs it. The first tick shows the frame on
/// display at `from`, or one that begins less than 2 ms after it, or else the next one where that keeps more
/// frames. The player shows nothing before the clip's start, so a first frame that lasts no longer than
/// `DisplayLead` is never shown. Empty `shown` without `begins`.
FilmFrames FilmFramesOf(std::span<const double> begins, double from, double until, double rate);

/// A time at which a player of the video, at `frameRate`, shows frame `index` of those that begin at
/// `begins`: the middle of the time that it is on display there, which begins `DisplayLead` before the frame
/// does.
double WithinFrame(std::span<const double> begins, double end, std::size_t index, double frameRate);

}  // namespace velmix
