#pragma once

#include <memory>

#include "engine/media/audio_clip.h"
#include "engine/scene/component.h"

namespace velmix {

class Voice;

/// Plays one clip at a time. While it is inactive or the app is paused it is not heard, and it goes on
/// afterwards. A `VideoPlayer` on the same object plays its sound through it.
///
///     source.SetClip(*clip);
///     source.Play();
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  /// Plays when it starts, if it has a clip by then.
  bool playOnAwake = false;

  const AudioClipPtr& clip() const { return clip_; }
  /// Stops what was playing.
  void SetClip(AudioClipPtr clip);

  /// From the start, unless it was paused or `SetTime` has moved it since it stopped.
  void Play();
  /// Plays so that `seconds` of the clip belongs to this very moment, and stays with the engine's clock from
  /// then on, heard or not. For sound that goes with a picture.
  void PlayInStep(double seconds);
  void Pause();
  void Stop();
  /// False again once the clip has ended.
  bool isPlaying() const;

  /// Seconds into the clip.
  double time() const;
  void SetTime(double seconds);

  bool loop() const;
  void SetLoop(bool loop);
  /// From 0 to 1. Volume and mute come after the filters.
  float volume() const;
  void SetVolume(float volume);
  bool mute() const;
  void SetMute(bool mute);

 private:
  friend class AudioFilter;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPause(bool paused) override;

  AudioClipPtr clip_;
  std::shared_ptr<Voice> voice_;
};

}  // namespace velmix
