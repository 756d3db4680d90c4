#include "desktop/media/frame_rhythm.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace velmix {
namespace {

/// Frames closer than this are one moment; a pace faster than the last is more than an encoder takes.
constexpr double kSameMoment = 1e-4;
constexpr double kFastestRate = 240;
/// How many steps in a row make a pace, so that a lone short step counts as jitter.
constexpr std::size_t kPaceSteps = 5;
/// How far a step may stray from the pace and still belong to it: more than a phone's jitter, and less than
/// the gap between common rates such as 25 and 30.
constexpr double kStray = 0.15;
constexpr double kDeclaredTolerance = 0.01;

struct Step {
  double length;
  double end;
};

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::ranges::nth_element(values, middle);
  return *middle;
}

/// The steps of the fastest pace that the frames keep for `kPaceSteps` steps.
double FastestPace(std::span<const Step> steps) {
  const std::size_t window = std::min(kPaceSteps, steps.size());
  double fastest = HUGE_VAL;
  for (std::size_t first = 0; first + window <= steps.size(); ++first) {
    std::vector<double> lengths;
    for (const Step& step : steps.subspan(first, window)) lengths.push_back(step.length);
    fastest = std::min(fastest, Median(std::move(lengths)));
  }
  return fastest;
}

/// The steps that stray from the pace by no more than `kStray`.
std::vector<Step> KeepingTo(double pace, std::span<const Step> steps) {
  std::vector<Step> kept;
  std::ranges::copy_if(steps, std::back_inserter(kept),
                       [pace](const Step& step) { return std::abs(step.length - pace) <= kStray * pace; });
  return kept;
}

double MeanLength(std::span<const Step> steps) {
  double sum = 0;
  for (const Step& step : steps) sum += step.length;
  return sum / static_cast<double>(steps.size());
}

/// Where the ends of the steps fall within a frame's length, as an average on the circle, so that a frame on
/// either side of a boundary counts as near it.
double Offset(std::span<const Step> steps, double rate) {
  double x = 0, y = 0;
  for (const Step& step : steps) {
    const double angle = 2 * std::numbers::pi * (step.end * rate - std::floor(step.end * rate));
    x += std::cos(angle);
    y += std::sin(angle);
  }
  const double turn = std::atan2(y, x) / (2 * std::numbers::pi);
  return (turn < 0 ? turn + 1 : turn) / rate;
}

}  // namespace

std::optional<FrameRhythm> SteadyRhythm(std::span<const double> begins, std::span<const double> declared) {
  std::vector<Step> steps;
  for (std::size_t k = 1; k < begins.size(); ++k) {
    const double length = begins[k] - begins[k - 1];
    if (length > kSameMoment) steps.push_back({length, begins[k]});
  }
  if (steps.size() < 2) return std::nullopt;

  double pace = std::max(FastestPace(steps), 1 / kFastestRate);
  std::vector<Step> kept;
  // Twice, since the first choice of the steps is made around a pace that the jitter may have pulled aside.
  for (int pass = 0; pass < 2; ++pass) {
    kept = KeepingTo(pace, steps);
    if (kept.empty()) return std::nullopt;
    pace = MeanLength(kept);  // the jitter cancels out of it
  }

  double rate = std::min(1 / pace, kFastestRate);
  for (const double named : declared) {
    if (named > 0 && named <= kFastestRate && std::abs(named * pace - 1) < kDeclaredTolerance) {
      rate = named;
      break;
    }
  }
  return FrameRhythm{.rate = rate, .offset = Offset(kept, rate)};
}

}  // namespace velmix
