#include "server/generator/music/instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace velmix::music {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kStep = 1.0 / kSampleRate;

struct Partial {
  /// Of the note's frequency.
  double ratio;
  double amplitude;
  /// It falls by a factor of e so many times a second.
  double decay;
};

/// A pitched sound as a sum of sines, which can't alias. Times are in seconds.
struct Tone {
  std::vector<Partial> partials;
  double attack = 0.004;
  double release = 0.08;
  /// As fractions of the frequency: how far the vibrato swings, and how far apart two unison voices lie.
  double vibrato = 0;
  double detune = 0;
};

/// A drum as a falling sine and a band of noise. Frequencies are in hertz, decays as in `Partial`.
struct Drum {
  double fromPitch = 0, toPitch = 0, toneDecay = 0;
  double noise = 0, noiseCentre = 0, noiseDecay = 0;
  double attack = 0.001;
};

/// The harmonics of a string: each weaker than the last by `slope`, and shorter-lived by `damping`. Where the
/// string is struck, as a fraction of its length, thins out some of them.
std::vector<Partial> Harmonics(int count, double slope, double decay, double damping, double struckAt = 0) {
  std::vector<Partial> partials;
  for (int n = 1; n <= count; ++n) {
    const double comb = struckAt > 0 ? std::abs(std::sin(std::numbers::pi * n * struckAt)) : 1;
    partials.push_back({static_cast<double>(n), comb / std::pow(n, slope), decay + damping * (n - 1)});
  }
  return partials;
}

Tone ToneOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::kPiano:
      return {.partials = Harmonics(12, 1.9, 0.9, 0.45, 0.13), .release = 0.22, .detune = 0.0005};
    case Instrument::kElectricPiano:
      return {.partials = {{1, 1, 0.7}, {2, 0.35, 1.3}, {3, 0.14, 2.4}, {4, 0.06, 3.5}, {7, 0.035, 11}},
              .release = 0.12,
              .detune = 0.0009};
    case Instrument::kGuitar:
      return {.partials = Harmonics(18, 1.45, 1.8, 0.9, 0.18), .attack = 0.002, .release = 0.3};
    case Instrument::kVibraphone:
      return {.partials = {{1, 1, 1.2}, {4, 0.2, 4.5}, {10, 0.03, 14}}, .release = 0.3, .detune = 0.0012};
    case Instrument::kMarimba:
      return {.partials = {{1, 1, 5}, {4, 0.3, 20}, {9.9, 0.06, 55}}, .attack = 0.002, .release = 0.3};
    case Instrument::kMusicBox:
      return {.partials = {{1, 1, 1.7}, {2, 0.12, 3}, {6.27, 0.08, 13}}, .attack = 0.002, .release = 0.5};
    case Instrument::kFlute:
      return {.partials = Harmonics(6, 2.2, 0.25, 0.1), .attack = 0.045, .release = 0.06, .vibrato = 0.005};
    case Instrument::kStrings:
      return {.partials = Harmonics(12, 1.55, 0, 0),
              .attack = 0.5,
              .release = 0.25,
              .vibrato = 0.002,
              .detune = 0.003};
    case Instrument::kSynthLead:
      return {.partials = Harmonics(12, 1.35, 0.4, 0.5), .attack = 0.015, .vibrato = 0.004, .detune = 0.002};
    case Instrument::kSynthPluck:
      return {.partials = Harmonics(16, 1.1, 3.5, 2.6), .attack = 0.003, .release = 0.05};
    default:
      return {.partials = Harmonics(6, 1.6, 1, 1.2), .attack = 0.008, .release = 0.04};
  }
}

Drum DrumOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::kKick:
      return {.fromPitch = 135,
              .toPitch = 50,
              .toneDecay = 14,
              .noise = 0.06,
              .noiseCentre = 1500,
              .noiseDecay = 150};
    case Instrument::kSnare:
      return {.fromPitch = 240,
              .toPitch = 185,
              .toneDecay = 36,
              .noise = 2,
              .noiseCentre = 2600,
              .noiseDecay = 20};
    case Instrument::kRim:
      return {.fromPitch = 900,
              .toPitch = 820,
              .toneDecay = 90,
              .noise = 1,
              .noiseCentre = 2000,
              .noiseDecay = 110};
    case Instrument::kHat:
      return {.noise = 1, .noiseCentre = 8500, .noiseDecay = 60};
    default:
      return {.noise = 1, .noiseCentre = 6000, .noiseDecay = 42, .attack = 0.02};
  }
}

std::size_t Samples(double seconds, std::span<float> room) {
  return std::min(room.size(), static_cast<std::size_t>(seconds * kSampleRate));
}

/// The sine is a point that turns about the origin and sinks towards it. Its speed is set block by block.
void AddPartial(const Partial& partial, double frequency, double vibrato, double phase,
                std::span<float> out) {
  constexpr std::size_t kBlock = 128;
  constexpr double kVibratoRate = 5.2, kVibratoOnset = 0.4;

  std::complex<double> point = std::polar(partial.amplitude, phase);
  for (std::size_t first = 0; first < out.size() && std::abs(point) > 1e-5; first += kBlock) {
    const double time = static_cast<double>(first) * kStep;
    const double bend = vibrato * std::min(1.0, time / kVibratoOnset) * std::sin(kTurn * kVibratoRate * time);
    const auto turn =
        std::polar(std::exp(-partial.decay * kStep), kTurn * frequency * partial.ratio * (1 + bend) * kStep);
    for (float& sample : out.subspan(first, std::min(kBlock, out.size() - first))) {
      sample += static_cast<float>(point.imag());
      point *= turn;
    }
  }
}

void PlayTone(const Tone& tone, const Note& note, std::span<float> out) {
  constexpr double kHighestPartial = 14000;
  constexpr double kReleasesToSilence = 8;

  std::vector<float> sound(Samples(note.seconds + kReleasesToSilence * tone.release, out));
  std::mt19937 random(note.seed);
  const double frequency = 440 * std::exp2((note.pitch - 69) / 12.0);
  for (Partial partial : tone.partials) {
    if (partial.ratio * frequency > kHighestPartial) break;
    const double phase = kTurn * static_cast<double>(random()) / std::mt19937::max();
    AddPartial(partial, frequency * (1 - tone.detune / 2), tone.vibrato, phase, sound);
    partial.amplitude *= 0.45;  // weaker, so that the two voices never cancel
    if (tone.detune > 0) AddPartial(partial, frequency * (1 + tone.detune), tone.vibrato, phase, sound);
  }

  for (std::size_t i = 0; i < sound.size(); ++i) {
    const double time = static_cast<double>(i) * kStep;
    const double rise = std::min(1.0, time / tone.attack);
    const double fall = time > note.seconds ? std::exp((note.seconds - time) / tone.release) : 1;
    out[i] += static_cast<float>(sound[i] * note.velocity * rise * rise * (3 - 2 * rise) * fall);
  }
}

void PlayDrum(const Drum& drum, const Note& note, std::span<float> out) {
  constexpr double kLength = 0.6, kPitchFall = 35;

  std::mt19937 random(note.seed);
  // A state-variable filter, of which the band-pass output is used.
  const double gain = std::tan(std::numbers::pi * drum.noiseCentre * kStep);
  double bandState = 0, lowState = 0, phase = 0;
  for (std::size_t i = 0; i < Samples(kLength, out); ++i) {
    const double time = static_cast<double>(i) * kStep;
    const double white = 2.0 * static_cast<double>(random()) / std::mt19937::max() - 1;
    const double band = (bandState + gain * (white - lowState)) / (1 + gain * (gain + 1));
    bandState = 2 * band - bandState;
    lowState += 2 * gain * band;
    phase += kTurn * kStep * std::lerp(drum.toPitch, drum.fromPitch, std::exp(-kPitchFall * time));

    const double sound = std::sin(phase) * std::exp(-drum.toneDecay * time) +
                         drum.noise * band * std::exp(-drum.noiseDecay * time);
    out[i] += static_cast<float>(sound * note.velocity * std::min(1.0, time / drum.attack));
  }
}

}  // namespace

void Play(Instrument instrument, const Note& note, std::span<float> out) {
  if (instrument >= Instrument::kKick) return PlayDrum(DrumOf(instrument), note, out);
  PlayTone(ToneOf(instrument), note, out);
}

}  // namespace velmix::music
