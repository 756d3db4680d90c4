#include "engine/media/film_frames.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/media/media_decoder.h"

namespace velmix {
namespace {

/// Files round their timestamps, commonly to milliseconds: a frame this little after a time is on display
/// then.
constexpr double kRounding = 0.002;
/// Keeps a frame that lies just on the edge of a tick's reach from falling off it through a rounding error.
constexpr double kHair = 1e-9;

/// Whether frame `i`, which is not the last, begins within a film from `from` and is on display for as long
/// as the rounding, so that a film that leaves it out loses it.
bool Counts(std::span<const double> begins, std::size_t i, double from) {
  return begins[i] >= from - kHair && begins[i + 1] - begins[i] >= kRounding - kHair;
}

/// The film that begins with frame `first`.
FilmFrames FilmFrom(std::span<const double> begins, double from, double until, double rate,
                    std::size_t first) {
  FilmFrames film;
  // The player shows each frame from this before it begins, and nothing before the clip's start.
  const double lead = DisplayLead(rate);
  const auto ticks = static_cast<std::size_t>(std::max(1L, std::lround((until - from) * rate)));
  film.shown.reserve(ticks + 1);
  // In ticks from the first: when frame i begins.
  const auto at = [&](std::size_t i) { return (begins[i] - from) * rate; };
  // A frame that begins at the end of the range, give or take the rounding, is the next range's.
  for (std::size_t i = first; i < begins.size() && (i == first || begins[i] < until - kRounding); ++i) {
    if (i + 1 < begins.size() && begins[i + 1] <= begins[i]) continue;  // never on display
    // One that ends within the lead of the clip's start is never shown, as a first frame of 2 ms may.
    if (i + 1 < begins.size() && begins[i + 1] - lead <= 0) {
      if (Counts(begins, i, from)) ++film.lost;
      continue;
    }
    // The ticks whose half a tick on either side meets the time that the frame is on display.
    const auto earliest = static_cast<long>(std::ceil(at(i) - 0.5 - kHair));
    // The last frame stays on display after the clip's end, which a muxer may put just after it.
    const auto latest = i + 1 < begins.size() ? static_cast<long>(std::ceil(at(i + 1) + 0.5 - kHair)) - 1
                                              : std::numeric_limits<long>::max();
    const long tick = std::max(earliest, static_cast<long>(film.shown.size()));
    if (tick > latest) {
      ++film.lost;
      continue;
    }
    // The ticks up to it hold the frame before, or, before the clip's first frame, this one.
    film.shown.resize(static_cast<std::size_t>(tick), film.shown.empty() ? i : film.shown.back());
    film.shown.push_back(i);
  }
  film.shown.resize(std::max(ticks, film.shown.size()), film.shown.empty() ? first : film.shown.back());
  return film;
}

}  // namespace

FilmFrames FilmFramesOf(std::span<const double> begins, double from, double until, double rate) {
  if (begins.empty()) return {};
  // The film opens with the frame on display at the start, or with one that begins less than the rounding
  // after it, and then the one before is on display for less than that.
  const auto after = std::ranges::lower_bound(begins, from + kRounding - kHair);
  const std::size_t first =
      after == begins.begin() ? 0 : static_cast<std::size_t>(after - begins.begin()) - 1;
  FilmFrames film = FilmFrom(begins, from, until, rate, first);
  // The frame on display at the start may have begun almost a tick before it, and then the next one, which
  // begins just after, may open the film instead where that loses fewer frames, the one that it leaves out
  // among them.
  if (film.lost > 0 && first + 1 < begins.size() && (begins[first + 1] - from) * rate <= 0.5) {
    FilmFrames later = FilmFrom(begins, from, until, rate, first + 1);
    if (Counts(begins, first, from)) ++later.lost;
    if (later.lost < film.lost) film = std::move(later);
  }
  return film;
}

double WithinFrame(std::span<const double> begins, double end, std::size_t index, double frameRate) {
  const double begin = begins[index];
  const double until = index + 1 < begins.size() ? begins[index + 1] : std::max(end, begin);
  // A frame shorter than twice the lead has its middle where the player already shows the next one.
  return begin + (until - begin) / 2 - DisplayLead(frameRate);
}

}  // namespace velmix
