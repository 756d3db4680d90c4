/*
 * Controls a voice that it shares with the mixer: the methods here set its sound, position and
 * settings, and the mixer's thread renders it. The voice joins the mixer when the source is
 * enabled, unless the engine is paused, and leaves it on disabling or pausing.
 */
#include "engine/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/clip_reader.h"
#include "engine/media/sound_stream.h"
#include "engine/media/voice.h"

namespace velmix {

AudioSource::AudioSource() : voice_(std::make_shared<Voice>()) {}
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  const AudioFormat format = engine().audioFormat();
  std::unique_ptr<SampleReader> reader;
  // The decoder resamples better than the mixer does, so a file is also used for a whole clip that needs it.
  if (clip_ && clip_->file && (clip_->samples.empty() || clip_->format != format)) {
    reader = std::make_unique<SoundStream>(engine().mediaOpener(), *clip_->file, format);
  } else if (clip_) {
    reader = std::make_unique<ClipReader>(clip_, format);
  }
  // Without a clip the reader is null.
  voice_->SetSound(std::move(reader), format);
}

void AudioSource::Play() {
  // Playing a source that already plays starts it over; otherwise its position is left as it is.
  if (isPlaying()) SetTime(0);
  voice_->Play();
  // Must follow the voice's Play, since Wake does nothing while no voice plays and no filter
  // listens.
  engine().mixer().Wake();
}

void AudioSource::PlayInStep(double seconds) {
  SetTime(seconds);
  // Gives the clock frame at which the sound's beginning would lie. With the clock at 10 seconds
  // and `seconds` at 2, that is second 8, or frame 384000 at 48 kHz.
  voice_->PlayFrom(std::llround((engine().clock().Now() - seconds) * engine().audioFormat().sampleRate));
  engine().mixer().Wake();
}

void AudioSource::Pause() { voice_->Pause(); }

void AudioSource::Stop() {
  Pause();
  SetTime(0);
}

bool AudioSource::isPlaying() const { return voice_->playing(); }

double AudioSource::time() const {
  return static_cast<double>(voice_->position()) / engine().audioFormat().sampleRate;
}

void AudioSource::SetTime(double seconds) {
  // Negative times and NaN fail the comparison and become 0.
  voice_->SetPosition(seconds > 0 ? std::llround(seconds * engine().audioFormat().sampleRate) : 0);
}

bool AudioSource::loop() const { return voice_->loop; }
void AudioSource::SetLoop(bool loop) { voice_->loop = loop; }
float AudioSource::volume() const { return voice_->volume; }
void AudioSource::SetVolume(float volume) { voice_->volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioSource::mute() const { return voice_->mute; }
void AudioSource::SetMute(bool mute) { voice_->mute = mute; }

// A source enabled during a pause is thereby kept out of the mixer until the pause ends.
void AudioSource::OnEnable() { OnPause(engine().paused()); }

void AudioSource::Start() {
  // A sound that was started before this call is not begun again.
  if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() { engine().mixer().Remove(*voice_); }

void AudioSource::OnPause(bool paused) {
  // Removed in either case, so that the voice is never listed twice and mixed twice.
  engine().mixer().Remove(*voice_);
  if (!paused) engine().mixer().Add(voice_);
}

}  // namespace velmix
