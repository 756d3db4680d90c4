/*
 * Judges a pitch by how much of the latest samples' energy lies at that one frequency.
 */
#include "tests/journey/driver/ear.h"

#include <complex>
#include <numbers>

namespace velmix {
namespace {

constexpr AudioFormat kFormat;
constexpr std::size_t kKept = kFormat.sampleRate / 10;

}  // namespace

bool Ear::Hears(double hertz) const {
  std::lock_guard lock(mutex_);
  std::complex<double> tone;
  double energy = 0, phase = 0;
  for (const double sample : leftChannel_) {
    tone += sample * std::polar(1.0, phase += 2 * std::numbers::pi * hertz / kFormat.sampleRate);
    energy += sample * sample;
  }
  // Over a full buffer of N samples, a pure tone of amplitude A makes both the energy and the term
  // compared with it about A*A*N/2. A half-filled buffer reaches only half its energy, and silence
  // fails the first test.
  return energy > 0.1 && 2 * std::norm(tone) / kKept > 0.98 * energy;
}

void Ear::Play(std::span<const float> samples) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < samples.size(); i += kFormat.channels) leftChannel_.push_back(samples[i]);
  while (leftChannel_.size() > kKept) leftChannel_.pop_front();
}

void Ear::Rest() {
  std::lock_guard lock(mutex_);
  leftChannel_.clear();
}

}  // namespace velmix
