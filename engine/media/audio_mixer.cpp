/*
 * Mixes voices block by block on a thread of its own, paced by the engine's clock. Other threads
 * change the lists of voices and filters under `mutex_`, and Wake starts the thread or ends its
 * rest. Run then chooses between mixing, waiting and resting. MixBlock renders each voice, runs
 * its filters, adds it to the mix, filters the mix, and passes it to the ring that ReadLatest
 * reads and to the device. Where both locks are held, `mutex_` is taken first.
 */
#include "engine/media/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/media/audio_filter.h"
#include "engine/media/sound_device.h"
#include "engine/media/voice.h"

namespace velmix {

AudioMixer::AudioMixer(const Clock& clock, SoundDevice* device)
    : clock_(clock),
      device_(device),
      format_(device ? device->format() : AudioFormat{}),
      mix_(static_cast<std::size_t>(kBlockFrames) * format_.channels),
      voiceBlock_(mix_.size()) {}

AudioMixer::~AudioMixer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that the thread can't miss it between testing its condition and
    // falling asleep.
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void AudioMixer::Add(std::shared_ptr<Voice> voice) {
  {
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(voice));
  }
  // Called after the lock is released, because Wake takes the same mutex, which is not recursive.
  Wake();
}

void AudioMixer::Remove(const Voice& voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const auto& each) { return each.get() == &voice; });
}

void AudioMixer::Add(AudioFilter& filter, std::shared_ptr<Voice> voice) {
  {
    std::lock_guard lock(mutex_);
    taps_.push_back({&filter, std::move(voice)});
  }
  Wake();
}

void AudioMixer::Remove(const AudioFilter& filter) {
  std::lock_guard lock(mutex_);
  std::erase_if(taps_, [&](const Tap& tap) { return tap.filter == &filter; });
}

void AudioMixer::Wake() {
  std::lock_guard lock(mutex_);
  if (!HasWork()) return;
  // After a rest the schedule starts afresh at the clock's present frame. Otherwise every block
  // that passed meanwhile would be mixed now.
  if (std::exchange(resting_, false)) nextFrame_ = ClockFrame();
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
}

void AudioMixer::ReadLatest(std::span<float> samples, int channel) const {
  std::ranges::fill(samples, 0.0f);
  if (channel < 0 || channel >= format_.channels) return;
  std::lock_guard lock(latestMutex_);
  const auto channels = static_cast<std::size_t>(format_.channels);
  const std::size_t frames = std::min(samples.size(), latest_.size() / channels);
  for (std::size_t back = 1; back <= frames; ++back) {
    // `latestEnd_` is where the next block goes, so the newest frame lies just before it. Adding
    // the ring's size keeps the unsigned difference from wrapping: with an end of 0, 96256 samples
    // and stereo, the newest frame starts at 96254.
    const std::size_t frameStart = (latestEnd_ + latest_.size() - back * channels) % latest_.size();
    samples[samples.size() - back] = latest_[frameStart + channel];
  }
}

bool AudioMixer::caughtUp() const {
  std::lock_guard lock(mutex_);
  return resting_ || nextFrame_ > ClockFrame();
}

void AudioMixer::Run() {
  while (true) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !resting_; });
    if (stopping_) return;
    // Zero or negative when a block is due. A late mixer then mixes block after block without
    // waiting until it has caught up.
    const std::int64_t early = nextFrame_ - ClockFrame();
    if (!HasWork()) {
      resting_ = true;
      if (device_) device_->Rest();
      std::lock_guard latestLock(latestMutex_);
      latest_.clear();
    } else if (early <= 0 || !std::ranges::all_of(taps_, &Tap::served)) {
      // A filter that was never served brings this forward, ahead of the clock. `nextFrame_` still
      // moves on by a block, so the one after it waits longer.
      MixBlock();
    } else {
      const double frames = static_cast<double>(std::min<std::int64_t>(early, kBlockFrames));
      // Waits for at most one block, about 21 ms at 48 kHz, and then looks at the clock again,
      // which need not run like real time.
      wake_.wait_for(lock, std::chrono::duration<double>(frames / format_.sampleRate));
    }
  }
}

bool AudioMixer::HasWork() const { return !taps_.empty() || std::ranges::any_of(voices_, &Voice::playing); }

std::int64_t AudioMixer::ClockFrame() const { return std::llround(clock_.Now() * format_.sampleRate); }

void AudioMixer::MixBlock() {
  // Voices are rendered for the moment the device lets them be heard: at 48 kHz, a latency of 0.05
  // seconds adds 2400 frames.
  const std::int64_t heardAt =
      nextFrame_ + (device_ ? std::llround(device_->latency() * format_.sampleRate) : 0);
  std::ranges::fill(mix_, 0.0f);
  for (const auto& voice : voices_) {
    const float gain = voice->Render(heardAt, voiceBlock_);
    // Comes before the test of the gain, so that filters get their block even from a voice that
    // adds nothing to the mix.
    RunFilters(voice.get(), voiceBlock_);
    if (gain == 0) continue;
    for (std::size_t i = 0; i < mix_.size(); ++i) mix_[i] += gain * voiceBlock_[i];
  }
  // The filters of a source that is inactive still get their blocks.
  for (const Tap& tap : taps_) {
    if (!tap.voice || std::ranges::find(voices_, tap.voice) != voices_.end()) continue;
    std::ranges::fill(voiceBlock_, 0.0f);
    LogExceptions("An audio filter", [&] { tap.filter->OnAudioFilterRead(voiceBlock_, format_.channels); });
  }
  RunFilters(nullptr, mix_);
  for (Tap& tap : taps_) tap.served = true;

  // Voices at 0.8 and 0.8 add up to 1.6, which becomes 1. NaN needs its own test, because `clamp`
  // would let it through.
  for (float& sample : mix_) sample = std::isnan(sample) ? 0 : std::clamp(sample, -1.0f, 1.0f);
  Remember(mix_);
  if (device_) device_->Play(mix_);
  // Moves on by a block and not to the clock, so that mixing late leaves no gap.
  nextFrame_ += kBlockFrames;
}

void AudioMixer::RunFilters(const Voice* voice, std::span<float> block) {
  for (const Tap& tap : taps_) {
    if (tap.voice.get() != voice) continue;
    LogExceptions("An audio filter", [&] { tap.filter->OnAudioFilterRead(block, format_.channels); });
  }
}

void AudioMixer::Remember(std::span<const float> block) {
  std::lock_guard lock(latestMutex_);
  // Whole blocks, so that none wraps around.
  latest_.resize(block.size() * (format_.sampleRate / kBlockFrames + 1));
  // The ring has the same size each time, 47 blocks for 48 kHz, so `latestEnd_` still fits after a
  // rest has cleared it, and the resize fills the rest with silence.
  std::ranges::copy(block, latest_.begin() + static_cast<std::ptrdiff_t>(latestEnd_));
  latestEnd_ = (latestEnd_ + block.size()) % latest_.size();
}

}  // namespace velmix
