#include "desktop/media/frame_rhythm.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/media/film_frames.h"
#include "engine/media/media_decoder.h"

namespace velmix {
namespace {

/// A clip's frame times as a camera, a phone or a screen recorder writes them.
struct Timeline {
  std::vector<double> begins;
  double end = 0;
  /// The fastest pace that the frames keep for half a second and 24 frames, and the fastest that they come.
  double pace = 0, fastest = 0;
  /// The most that a frame strays from its place, in frames of its own run.
  double jitter = 0;
  std::vector<double> declared;
  /// How many short frames the clip opens with.
  std::size_t opening = 0;
  std::string story;
};

class Clips {
 public:
  explicit Clips(unsigned seed) : random_(seed), openings_(seed + 1) {}

  /// Runs of frames at rates of their own, each with its own phase, jitter up to a third of a frame, stalls,
  /// and timestamps rounded to a time scale.
  Timeline Next() {
    static constexpr double kRates[] = {15, 24, 25, 30000. / 1001, 30, 50, 60, 120, 240};
    static constexpr double kScales[] = {90000, 30000, 15360, 1000, 600};
    Timeline clip;
    double time = 0, fastest = 0, firstRate = 0;
    const int runs = Pick(1, 3);
    const double scale = kScales[Pick(0, std::size(kScales) - 1)];
    const bool gaussian = Pick(0, 1) == 1;
    for (int run = 0; run < runs; ++run) {
      double rate = kRates[Pick(0, std::size(kRates) - 1)];
      if (rate > 60 && scale == 600 && rate != 240) rate = 60;  // 600 holds only some rates exactly
      const double seconds = runs == 1 ? Uniform(1.1, 12) : Uniform(1.1, 5);
      // With the rounding to the time scale, up to a third of a frame.
      const double jitter = Uniform(0, 1 / (3 * rate) - 0.5 / scale) * (Pick(0, 3) == 0 ? 0 : 1);
      fastest = std::max(fastest, rate);
      if (run == 0) firstRate = rate;
      clip.jitter = std::max(clip.jitter, jitter * rate + 0.5 / scale * rate);
      if (run > 0) time += Uniform(0, 1) / rate;  // a new run need not keep the phase of the last
      const int frames = static_cast<int>(seconds * rate);
      const std::size_t start = clip.begins.size();
      for (int k = 0; k < frames; ++k) {
        double wobble = gaussian ? std::clamp(Normal(jitter / 2), -jitter, jitter) : Uniform(-jitter, jitter);
        if (clip.begins.empty()) wobble = 0;
        clip.begins.push_back(time + k / rate + wobble);
      }
      time += frames / rate;
      clip.story += fmt::format("{:.3f}/s for {} frames, jitter {:.1f} ms; ", rate, frames, jitter * 1000);
      // A stall: after the first frame, as phones have it, or anywhere.
      std::size_t kept = frames;
      if (Pick(0, 2) == 0 && frames > 1) {
        const std::size_t at = run == 0 && Pick(0, 1) ? 1 : Pick(start + 1, clip.begins.size() - 1);
        const double stall = Uniform(0.05, 0.5);
        for (std::size_t k = at; k < clip.begins.size(); ++k) clip.begins[k] += stall;
        time += stall;
        clip.story += fmt::format("a stall of {:.0f} ms before frame {}; ", stall * 1000, at);
        kept = std::max(at - start, clip.begins.size() - at);
      }
      // In a steady run, short frames down to 2 ms, where the next comes at once, but not two in a row,
      // which would be a burst. Jitter makes short frames of its own.
      std::set<std::size_t> early;
      for (int shorts = jitter == 0 ? Pick(0, 3) : 0; shorts > 0 && frames > 3; --shorts) {
        const std::size_t at = Pick(start + 1, clip.begins.size() - 2);
        if (early.contains(at - 1) || early.contains(at) || early.contains(at + 1)) continue;
        early.insert(at);
        const double length = Uniform(0.002, 0.005);
        clip.begins[at] = clip.begins[at - 1] + length;
        clip.jitter = std::max(clip.jitter, 1 - length * rate);  // the next frame strays that far
        clip.story += fmt::format("frame {} short; ", at - 1);
      }
      if (kept >= 24 && kept / rate >= 0.5) clip.pace = std::max(clip.pace, rate);
      clip.end = 1 / rate;  // the last frame's length, for now
    }
    fastest = std::max(fastest, Open(clip, scale, firstRate));
    for (double& begin : clip.begins) begin = std::round(begin * scale) / scale;
    std::ranges::sort(clip.begins);
    // Muxers often cut the last frame short, or end the stream as it begins, or even before.
    const double last = std::array{clip.end, Uniform(0.001, clip.end), -Uniform(0, 0.005)}[Pick(0, 2)];
    clip.end = std::round((clip.begins.back() + last) * scale) / scale;
    // The player shows a first frame of 2 ms only at a rate whose lead, a quarter of a frame, is less.
    if (std::abs(clip.begins[1] - clip.begins[0] - 0.002) < 1e-9) fastest = std::max(fastest, 0.25 / 0.002);
    clip.fastest = fastest;
    clip.story += fmt::format("time scale {}", scale);

    const double average = static_cast<double>(clip.begins.size()) / clip.end;
    switch (Pick(0, 3)) {
      case 0:
        clip.declared = {fastest, average};
        break;
      case 1:
        clip.declared = {fastest * Pick(2, 5), average};
        break;  // a common multiple
      case 2:
        clip.declared = {average};
        break;  // an average, pulled down by stalls
      default:
        break;
    }
    return clip;
  }

 private:
  /// Now and then, one to four short frames before the clip, of 2 ms or up to 3 ms more, as the time scale
  /// holds them: as many as a film at a rate below the cap keeps from any start. Gives that rate. Drawn
  /// apart, so that the clips are otherwise those without.
  double Open(Timeline& clip, double scale, double rate) {
    // Not beside a short frame of the clip's own, which would make a longer burst.
    if (Pick(openings_, 0, 2) > 0 || clip.begins[1] - clip.begins[0] < 0.006) return 0;
    const double shortest = std::ceil(0.002 * scale - 1e-9) / scale;
    std::vector<double> opening{0};  // and then where the clip begins
    for (int k = Pick(openings_, 1, 4); k > 0; --k) {
      const double more = Pick(openings_, 0, 2) == 0 ? 0 : Uniform(openings_, 0, 0.003);
      opening.push_back(opening.back() + shortest + std::round(more * scale) / scale);
    }
    // From the start, frame i takes tick i at the earliest; from just too early for frame k to take the first
    // tick, frame k + i takes tick i + 1.
    const auto needed = [&] {
      std::vector<double> begins = opening;
      for (std::size_t k = 1; k < 4; ++k) begins.push_back(opening.back() + clip.begins[k]);
      double least = 0;
      for (std::size_t k = 0; k + 1 < begins.size(); ++k) {
        for (std::size_t i = 1; k + i + 1 < begins.size(); ++i) {
          const double span = begins[k + i + 1] - begins[k];
          least = std::max(least, k == 0 ? (i - 0.5) / span : i / span);
        }
      }
      return least;
    };
    while (opening.size() > 2 && needed() > 0.9 * kFastestFrameRate) opening.pop_back();
    clip.opening = opening.size() - 1;
    for (double& begin : clip.begins) begin += opening.back();
    clip.begins.insert(clip.begins.begin(), opening.begin(), opening.end() - 1);
    clip.jitter = std::max(clip.jitter, 1 - shortest * rate);
    clip.story +=
        fmt::format("opens with {} short frames, {:.1f} ms first; ", clip.opening, opening[1] * 1000);
    return needed();
  }

  int Pick(std::size_t low, std::size_t high) { return Pick(random_, low, high); }
  static int Pick(std::mt19937& random, std::size_t low, std::size_t high) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(low, high)(random));
  }
  double Uniform(double low, double high) { return Uniform(random_, low, high); }
  static double Uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  }
  double Normal(double spread) {
    return spread > 0 ? std::normal_distribution<double>(0, spread)(random_) : 0;
  }

  std::mt19937 random_, openings_;
};

/// What a film at `rate` from `from` to `to` gets wrong: frames on display in it that no tick shows, ticks
/// that show a frame that is not on display within half a tick of the tick's time, and ticks at which the
/// player shows another frame than the film means.
struct Faults {
  int lost = 0, outOfStep = 0, misplayed = 0;
};

/// The frame that the player shows when the export steps it to `seconds`, as the decoder times its frames:
/// each from `DisplayLead` before it begins, the first since ever, and nothing before the clip's start.
std::size_t PlayedAt(std::span<const double> begins, double rate, double seconds) {
  const double time = std::max(0.0, seconds), lead = DisplayLead(rate);
  const auto after =
      std::ranges::partition_point(begins.subspan(1), [&](double begin) { return begin - lead <= time; });
  return static_cast<std::size_t>(after - begins.begin()) - 1;
}

Faults FaultsOf(const Timeline& clip, double rate, double from, double to) {
  const FilmFrames film = FilmFramesOf(clip.begins, from, to, rate);
  const auto ticks = static_cast<std::size_t>(std::max(1L, std::lround((to - from) * rate)));
  EXPECT_GE(film.shown.size(), ticks);
  EXPECT_LE(film.shown.size(), ticks + 2) << "a film no longer than the range, but for the last frame";
  constexpr double kRounding = 0.002;
  // The last frame stays on display.
  const auto until = [&](std::size_t n) {
    return n + 1 < clip.begins.size() ? clip.begins[n + 1] : HUGE_VAL;
  };
  Faults faults;
  for (std::size_t k = 0; k < film.shown.size(); ++k) {
    const double time = from + static_cast<double>(k) / rate, half = 0.5 / rate + kRounding;
    const std::size_t n = film.shown[k];
    if (!(clip.begins[n] < time + half && until(n) > time - half)) ++faults.outOfStep;
    const double asked = WithinFrame(clip.begins, clip.end, n, rate);
    if (PlayedAt(clip.begins, rate, asked) != n) ++faults.misplayed;
  }
  // Every frame that begins within the range is there: one that begins at its start, or less than the
  // rounding after, where it is on display for as long as that.
  const std::set<std::size_t> shown(film.shown.begin(), film.shown.end());
  for (std::size_t n = 0; n < clip.begins.size(); ++n) {
    const double begin = clip.begins[n];
    const bool within = begin >= from && begin < to - kRounding &&
                        (begin > from + kRounding || until(n) - begin >= kRounding - 1e-9);
    if (within && until(n) > begin && !shown.contains(n)) ++faults.lost;
  }
  return faults;
}

TEST(FrameRhythm, EveryFrameOfAnyUnevenClipIsFilmedNearItsTime) {
  Clips clips(20270102);
  std::mt19937 trims(7), besides(8);
  for (int c = 0; c < 1500; ++c) {
    const Timeline clip = clips.Next();
    SCOPED_TRACE(fmt::format("clip {}: {}", c, clip.story));
    const std::optional<double> rate = SteadyRate(clip.begins, clip.end, clip.declared);
    ASSERT_TRUE(rate);
    // Where the frames stray by more, their pace is read from them alone, and jitter makes it a little fast.
    const bool steadyEnough = clip.jitter <= 1.0 / 8;
    EXPECT_LE(*rate, 240);
    EXPECT_GE(*rate, clip.pace * 0.99) << "no slower than the frames come";
    EXPECT_LE(*rate, clip.fastest * (steadyEnough ? 1.03 : 1.2)) << "nor much faster";
    if (!clip.declared.empty() && clip.declared[0] == clip.fastest && clip.fastest == clip.pace &&
        steadyEnough) {
      EXPECT_EQ(*rate, clip.pace) << "its own rate, declared";
    }

    // As long as the player says the clip is: its last frame lasts a frame of the film at least.
    const double length = std::max(clip.end, clip.begins.back() + 1 / *rate);
    const Faults whole = FaultsOf(clip, *rate, 0, length);
    EXPECT_EQ(whole.lost, 0);
    EXPECT_EQ(whole.outOfStep, 0);
    EXPECT_EQ(whole.misplayed, 0);
    // Any trim, and one that starts on or beside a short frame that the clip opens with: the frames inside
    // it are all there, in step.
    const auto ending = [&](double from, std::mt19937& random) {
      return std::pair{from, std::uniform_real_distribution<double>(from + 0.1, length)(random)};
    };
    std::vector ranges{ending(std::uniform_real_distribution<double>(0, length * 0.8)(trims), trims)};
    if (clip.opening > 0) {
      const double on = clip.begins[std::uniform_int_distribution<std::size_t>(0, clip.opening)(besides)];
      const double beside = std::uniform_real_distribution<double>(-0.003, 0.003)(besides);
      ranges.push_back(ending(std::max(0.0, on + (besides() % 2 ? beside : 0)), besides));
    }
    for (const auto& [from, to] : ranges) {
      const Faults trimmed = FaultsOf(clip, *rate, from, to);
      EXPECT_EQ(trimmed.lost, 0) << "trimmed to " << from << " to " << to;
      EXPECT_EQ(trimmed.outOfStep, 0) << "trimmed to " << from << " to " << to;
      EXPECT_EQ(trimmed.misplayed, 0) << "trimmed to " << from << " to " << to;
    }
    if (HasFailure()) break;
  }
}

TEST(FrameRhythm, AFewFramesAndAShortBurstAreAllFilmed) {
  struct Case {
    std::vector<double> begins;
    double end;
  };
  for (const auto& [begins, end] : {
           Case{{0, 0.2, 0.2333}, 0.2667},                         // a stall after the first frame
           Case{{0, 0.0333, 0.0667}, 0.1},                         // three frames in a row
           Case{{0, 0.5, 0.5167, 0.5333, 0.55, 1.0}, 1.5},         // a burst at 60 between stills
           Case{{0, 0.001, 0.0333, 0.0667, 0.1, 0.1333}, 0.1667},  // two frames at once
       }) {
    const Timeline clip{.begins = begins, .end = end};
    SCOPED_TRACE(fmt::format("{} frames", begins.size()));
    const std::optional<double> rate = SteadyRate(clip.begins, clip.end, std::vector<double>{30});
    ASSERT_TRUE(rate);
    EXPECT_LE(*rate, 240);
    const Faults faults = FaultsOf(clip, *rate, 0, clip.end);
    EXPECT_EQ(faults.lost, 0);
    EXPECT_EQ(faults.outOfStep, 0);
    EXPECT_EQ(faults.misplayed, 0);
  }
}

TEST(FrameRhythm, FramesFasterThanTheCapAreFilmedAtTheCap) {
  std::vector<double> begins;
  for (int k = 0; k < 480; ++k) begins.push_back(k / 480.0);
  EXPECT_EQ(SteadyRate(begins, 1, std::vector<double>{480}), 240);
  EXPECT_EQ(SteadyRate(begins, 1, std::vector<double>{}), 240);
}

}  // namespace
}  // namespace velmix
