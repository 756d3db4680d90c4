#include "engine/media/film_frames.h"

#include <algorithm>
#include <cmath>

namespace velmix {
namespace {

/// Files round their timestamps, commonly to milliseconds: a frame this little after a time is on display
/// then.
constexpr double kRounding = 0.002;
/// Keeps a frame that lies just on the edge of a tick's reach from falling off it through a rounding error.
constexpr double kHair = 1e-9;

/// The film that begins with frame `first`.
FilmFrames FilmFrom(std::span<const double> begins, double end, double from, double rate, std::size_t ticks,
                    std::size_t first) {
  FilmFrames film;
  film.shown.reserve(ticks);
  const auto count = static_cast<long>(ticks);
  // In ticks from the first: when frame i begins, and for i past the last, when the clip ends.
  const auto at = [&](std::size_t i) { return ((i < begins.size() ? begins[i] : end) - from) * rate; };
  for (std::size_t i = first; i < begins.size(); ++i) {
    if (i + 1 < begins.size() && begins[i + 1] <= begins[i]) continue;  // never on display
    // The ticks whose half a tick on either side meets the time that the frame is on display.
    const auto earliest = static_cast<long>(std::ceil(at(i) - 0.5 - kHair));
    if (earliest >= count) break;  // it comes after the film
    const auto latest = std::min(count - 1, static_cast<long>(std::ceil(at(i + 1) + 0.5 - kHair)) - 1);
    const long tick = std::max(earliest, static_cast<long>(film.shown.size()));
    if (tick > latest) {
      // One that begins after the last tick only ends the film if there is room for it.
      if (at(i) < static_cast<double>(count - 1)) ++film.lost;
      continue;
    }
    // The ticks up to it hold the frame before, or, before the clip's first frame, this one.
    film.shown.resize(static_cast<std::size_t>(tick), film.shown.empty() ? i : film.shown.back());
    film.shown.push_back(i);
  }
  film.shown.resize(ticks, film.shown.empty() ? first : film.shown.back());
  return film;
}

}  // namespace

FilmFrames FilmFramesOf(std::span<const double> begins, double end, double from, double rate,
                        std::size_t ticks) {
  if (begins.empty() || ticks == 0) return {};
  const auto after = std::ranges::upper_bound(begins, from + kRounding);
  const std::size_t first =
      after == begins.begin() ? 0 : static_cast<std::size_t>(after - begins.begin()) - 1;
  FilmFrames film = FilmFrom(begins, end, from, rate, ticks, first);
  // The frame on display at the start may have begun almost a tick before it, and then the next one, which
  // begins just after, may open the film instead where that leaves room for a frame at its end.
  if (film.lost > 0 && first + 1 < begins.size() && (begins[first + 1] - from) * rate <= 0.5) {
    if (FilmFrames later = FilmFrom(begins, end, from, rate, ticks, first + 1); later.lost < film.lost) {
      film = std::move(later);
    }
  }
  return film;
}

double WithinFrame(std::span<const double> begins, double end, std::size_t index) {
  const double begin = begins[index];
  const double until = index + 1 < begins.size() ? begins[index + 1] : std::max(end, begin);
  return begin + (until - begin) / 2;
}

}  // namespace velmix
