#include "desktop/media/frame_rhythm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/film_frames.h"

namespace velmix {
namespace {

/// How long, and over how many frames, the frames must keep a pace for it to count rather than be a burst or
/// jitter. Over that many, jitter of a sixth of a frame moves the pace by less than 1%.
constexpr double kStretchSeconds = 0.5;
constexpr std::size_t kStretchFrames = 24;
/// Over this long the pace is known closely enough to tell a declared rate that falls just behind the frames,
/// as an average over a short stall does: a film at that rate loses a frame on a long trim.
constexpr double kLongStretchSeconds = 4;
constexpr double kBehindFrames = 0.25;
constexpr double kDeclaredTolerance = 0.01;

/// A film of the whole clip at that rate shows every frame, and so do those that begin a part of a tick
/// later: a trim may begin anywhere, and a rate that only just keeps up with the frames from one start falls
/// behind from another.
bool BearsOut(std::span<const double> begins, double end, double rate) {
  // How long the last frame is held tells nothing of what is lost, so the films end soon after it: the work
  // is bounded by the frames, however far off a damaged timestamp puts the end.
  const double until = std::min(end, begins.back() + 1);
  std::vector<double> starts{0.0, 0.25 / rate, 0.5 / rate, 0.75 / rate};
  // Where frames come close at the start, the films of the first tick that fall furthest behind them begin
  // at one of them, or just over half a tick before one, so that it cannot take the first tick.
  for (std::size_t k = 1; k < begins.size() && begins[k] < 1.5 / rate; ++k) {
    for (const double from : {begins[k], begins[k] - (0.5 + 1e-6) / rate}) {
      if (from > 0 && from < 1 / rate) starts.push_back(from);
    }
  }
  return std::ranges::none_of(starts,
                              [&](double from) { return FilmFramesOf(begins, from, until, rate).lost > 0; });
}

/// The least rate from `low` up to `high` that bears the frames out, or `high`.
double LeastRate(std::span<const double> begins, double end, double low, double high) {
  if (!BearsOut(begins, end, high)) return high;
  for (int halving = 0; halving < 40 && high - low > 1e-6 * high; ++halving) {
    const double middle = (low + high) / 2;
    (BearsOut(begins, end, middle) ? high : low) = middle;
  }
  return high;
}

/// A pace of the frames over a stretch: the least-squares slope of their numbers over their times, so that
/// jitter cancels out, and how far that is likely off.
struct Pace {
  double rate = 0, spread = 0;
  std::size_t frames = 0;
};

/// The paces over the stretches of at least that many seconds and frames, or over the whole clip where it is
/// shorter, from the first stretch on.
template <typename Visit>
void VisitPaces(std::span<const double> begins, double seconds, std::size_t frames, Visit visit) {
  // Running sums, for the slope over any run of frames in constant time.
  std::vector<double> t{0}, tt{0}, n{0}, nn{0}, nt{0};
  for (std::size_t k = 0; k < begins.size(); ++k) {
    const double time = begins[k] - begins.front(), number = static_cast<double>(k);
    t.push_back(t.back() + time);
    tt.push_back(tt.back() + time * time);
    n.push_back(n.back() + number);
    nn.push_back(nn.back() + number * number);
    nt.push_back(nt.back() + number * time);
  }
  const auto pace = [&](std::size_t first, std::size_t last) {
    const double count = static_cast<double>(last - first + 1);
    const double sumT = t[last + 1] - t[first], sumN = n[last + 1] - n[first];
    const double spreadT = (tt[last + 1] - tt[first]) - sumT * sumT / count;
    const double spreadN = (nn[last + 1] - nn[first]) - sumN * sumN / count;
    const double together = (nt[last + 1] - nt[first]) - sumT * sumN / count;
    const double rate = together / spreadT;
    // The standard error of the slope, from how far the frames stray from the line.
    const double strayed = std::max(0.0, spreadN - rate * together) / std::max(1.0, count - 2);
    return Pace{.rate = rate, .spread = std::sqrt(strayed / spreadT), .frames = last - first + 1};
  };
  std::size_t last = 0;
  for (std::size_t first = 0; first < begins.size(); ++first) {
    last = std::max(last, first + 1);
    while (last < begins.size() && (begins[last] - begins[first] < seconds || last - first + 1 < frames)) {
      ++last;
    }
    if (last == begins.size()) {
      if (first == 0) visit(pace(0, begins.size() - 1));  // the clip is shorter than a stretch
      return;
    }
    visit(pace(first, last));
  }
}

/// The fastest pace over a stretch.
double FastestPace(std::span<const double> begins) {
  double fastest = 0;
  // A clip shorter than a stretch has no pace to speak of but that of its usual step, the quicker of the two
  // middle ones where they are even, so that of a stall and a step, the step counts.
  if (begins.size() < kStretchFrames || begins.back() - begins.front() < kStretchSeconds) {
    std::vector<double> steps;
    for (std::size_t k = 1; k < begins.size(); ++k) {
      if (begins[k] > begins[k - 1]) steps.push_back(begins[k] - begins[k - 1]);
    }
    if (steps.empty()) return 0;
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    std::ranges::nth_element(steps, middle);
    return 1 / *middle;
  }
  VisitPaces(begins, kStretchSeconds, kStretchFrames,
             [&](Pace pace) { fastest = std::max(fastest, pace.rate); });
  return fastest;
}

/// A pace that the frames surely keep over some stretch, short or long: well below what they seem to, by
/// three standard errors and by as many more as the most of many stretches may stray by chance, and by as
/// much as falls behind them by a quarter of a frame over the stretch, which a film takes in its stride.
double SurePace(std::span<const double> begins) {
  double sure = 0;
  for (const double seconds : {kStretchSeconds, kLongStretchSeconds}) {
    std::vector<Pace> paces;
    VisitPaces(begins, seconds, kStretchFrames, [&](Pace pace) { paces.push_back(pace); });
    const double errors = 3 + std::sqrt(2 * std::log(static_cast<double>(paces.size())));
    for (const Pace& pace : paces) {
      const double behind = pace.rate * kBehindFrames / static_cast<double>(pace.frames);
      sure = std::max(sure, pace.rate - errors * pace.spread - behind);
    }
  }
  return sure * (1 - 1e-9);  // a steady clip's own rate, give or take a rounding error
}

}  // namespace

std::optional<double> SteadyRate(std::span<const double> begins, double clipEnd,
                                 std::span<const double> declared) {
  if (begins.size() < 3) return std::nullopt;
  // A muxer may end the stream as its last frame begins, or before: that frame lasts a step all the same.
  const double end = std::max(clipEnd, begins.back() + (begins.back() - begins[begins.size() - 2]));
  const double least =
      LeastRate(begins, end, static_cast<double>(begins.size() - 1) / end, kFastestFrameRate);
  const double pace = std::clamp(FastestPace(begins), least, kFastestFrameRate);
  // Jitter makes the pace of a short stretch come out a little fast, and hardly moves that of a long one.
  const double floor = SurePace(begins);
  for (const double named : declared) {
    if (named >= std::max(floor, pace * (1 - kDeclaredTolerance)) &&
        named <= std::min(pace * (1 + kDeclaredTolerance), kFastestFrameRate) &&
        BearsOut(begins, end, named)) {
      return named;
    }
  }
  return BearsOut(begins, end, pace) ? pace : LeastRate(begins, end, pace, kFastestFrameRate);
}

}  // namespace velmix
