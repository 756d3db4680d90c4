/*
 * Turns a piece into one finished stereo track. Each line is played alone into a mono buffer,
 * brought to its level, then added to the stereo mix and, by its share, to the reverb's input. The
 * reverb therefore has to run after the last line, and mastering after the reverb, since it
 * measures the complete sum.
 */
#include "server/generator/music/mixdown.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace velmix::music {
namespace {

constexpr double kTailSeconds = 2;
constexpr double kTargetRms = 0.14;
constexpr double kHighestPeak = 0.85;

// Needs at least one sample.
double Rms(std::span<const float> samples) {
  const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
  return std::sqrt(energy / static_cast<double>(samples.size()));
}

// Measures windows of a tenth of a second, a quarter window apart. A line with few notes is thus
// judged by its sound, not by its pauses. Anything shorter than one window gives 0.
double LoudestMoment(std::span<const float> samples) {
  constexpr std::size_t kMoment = kSampleRate / 10;
  double loudest = 0;
  for (std::size_t first = 0; first + kMoment <= samples.size(); first += kMoment / 4) {
    loudest = std::max(loudest, Rms(samples.subspan(first, kMoment)));
  }
  return loudest;
}

class Desk {
 public:
  explicit Desk(std::size_t frames) : stereo_(2 * frames), room_(frames) {}

  void Add(const Line& line, const std::vector<TimedNote>& notes) {
    std::vector<float> sound(room_.size());
    for (const auto& [start, note] : notes) {
      Play(line.instrument, note, std::span(sound).subspan(static_cast<std::size_t>(start * kSampleRate)));
    }
    // `level` is in decibels: at -6 the loudest moment is brought to about 0.5.
    const double gain = std::pow(10, line.level / 20) / LoudestMoment(sound);
    // Keeps the power constant across the pan: -1 is all left, 0 gives both sides 0.71, 1 is all
    // right.
    const double angle = (line.pan + 1) * std::numbers::pi / 4;
    const double left = gain * std::cos(angle), right = gain * std::sin(angle);
    for (std::size_t i = 0; i < sound.size(); ++i) {
      stereo_[2 * i] += static_cast<float>(sound[i] * left);
      stereo_[2 * i + 1] += static_cast<float>(sound[i] * right);
      room_[i] += static_cast<float>(sound[i] * gain * line.reverb);
    }
  }

  /// A feedback delay network: each echo is dulled a little and spread over all the delays.
  void AddReverb(double seconds) {
    // Different primes, so the echoes of two delays seldom coincide.
    constexpr std::array<std::size_t, 8> kLengths{1171, 1493, 1801, 2137, 2531, 2903, 3343, 3779};
    constexpr double kBrightness = 0.55, kWetness = 0.3;

    struct Delay {
      std::vector<double> samples;
      double feedback = 0, output = 0;
    };
    std::vector<Delay> delays;
    for (const std::size_t length : kLengths) {
      // After `seconds` a sound has fallen to a thousandth, whatever the delay's length. For 3779
      // samples and 2 seconds the factor per pass is about 0.74.
      delays.push_back({std::vector<double>(length),
                        std::pow(0.001, static_cast<double>(length) / kSampleRate / seconds)});
    }

    for (std::size_t i = 0; i < room_.size(); ++i) {
      double sum = 0;
      for (Delay& delay : delays) {
        delay.output +=
            kBrightness * (delay.samples[i % delay.samples.size()] * delay.feedback - delay.output);
        sum += delay.output;
      }
      // A loop of its own, since `sum` needs all eight outputs first. Taking off a quarter of it
      // spreads the echoes without adding energy. Even delays go left, odd ones right.
      for (std::size_t d = 0; d < delays.size(); ++d) {
        Delay& delay = delays[d];
        delay.samples[i % delay.samples.size()] = (d % 4 < 2 ? room_[i] : -room_[i]) + delay.output - sum / 4;
        stereo_[2 * i + d % 2] += static_cast<float>(kWetness * delay.output);
      }
    }
  }

  std::vector<float> Master() && {
    const auto [lowest, highest] = std::ranges::minmax(stereo_);
    // The smaller gain wins: with an RMS of 0.1 and a peak of 0.9, the peak allows 0.94, not 1.4.
    const double gain = std::min(kTargetRms / Rms(stereo_), kHighestPeak / std::max(highest, -lowest));
    for (std::size_t i = 0; i < stereo_.size(); ++i) {
      const double fade =
          std::min(1.0, static_cast<double>(stereo_.size() - i) / (2 * kSampleRate * kTailSeconds));
      stereo_[i] *= static_cast<float>(gain * fade);
    }
    return std::move(stereo_);
  }

 private:
  std::vector<float> stereo_;
  /// What is sent to the reverb.
  std::vector<float> room_;
};

}  // namespace

std::vector<float> Mixdown(const Piece& piece) {
  // Leaves a bar for the ending and a tail to fade in, rounded up to whole seconds.
  const double seconds = std::ceil((piece.bars + 1) * BarSeconds(piece) + kTailSeconds);
  Desk desk(static_cast<std::size_t>(seconds) * kSampleRate);
  for (const Line& line : piece.lines) desk.Add(line, Perform(piece, line, piece.bars));
  // Taken by copy, as the ending is moved to start right after the last bar.
  for (Line line : piece.ending) {
    line.firstBar = piece.bars;
    desk.Add(line, Perform(piece, line, piece.bars + 1));
  }
  desk.AddReverb(piece.reverbSeconds);
  return std::move(desk).Master();
}

}  // namespace velmix::music
