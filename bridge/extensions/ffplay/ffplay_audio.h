#pragma once

#include "engine/media/audio_filter.h"

namespace velmix {

class FfplayCommand;

/// Feeds the audio source on its object from an `FfplayCommand`, which adds it and takes it away again.
class FfplayAudio final : public AudioFilter {
 public:
  FfplayCommand* Ffplay() const { return ffplay_; }

  void OnAudioFilterRead(std::span<float> data, int channels) override;

 private:
  friend class FfplayCommand;

  void SetFfplay(FfplayCommand& ffplay);

  FfplayCommand* ffplay_ = nullptr;
};

}  // namespace velmix
