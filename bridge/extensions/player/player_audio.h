#pragma once

#include "engine/media/audio_filter.h"

namespace velmix {

class FfmpegPlayerCommand;

/// Feeds the audio source on its object from one stream of a player's run. The player adds and connects it.
class FfmpegPlayerAudio final : public AudioFilter {
 public:
  /// Null between runs.
  FfmpegPlayerCommand* Player() const { return player_; }
  int StreamId() const { return streamId_; }

  void OnAudioFilterRead(std::span<float> data, int channels) override;

 private:
  friend class FfmpegPlayerCommand;

  /// Once this returns, the audio thread has left the player before.
  void Connect(FfmpegPlayerCommand* player, int streamId);

  FfmpegPlayerCommand* player_ = nullptr;
  int streamId_ = 0;
};

}  // namespace velmix
