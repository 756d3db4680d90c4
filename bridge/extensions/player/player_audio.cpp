/*
 * Passes a source's audio buffers to the connected player, along with the stream id.
 */
#include "bridge/extensions/player/player_audio.h"

#include "bridge/extensions/player/player_command.h"

namespace velmix {

void FfmpegPlayerAudio::OnAudioFilterRead(std::span<float> data, int channels) {
  if (player_) player_->OnAudioFilterReadFromPlayerAudio(data, channels, streamId_);
}

void FfmpegPlayerAudio::Connect(FfmpegPlayerCommand* player, int streamId) {
  // Off during the change, so the audio thread can't pair one player with another's stream.
  SetEnabled(false);
  player_ = player;
  streamId_ = streamId;
  SetEnabled(player != nullptr);
}

}  // namespace velmix
