#include "bridge/extensions/ffplay/ffplay_audio.h"

#include "bridge/extensions/ffplay/ffplay_command.h"

namespace velmix {

void FfplayAudio::OnAudioFilterRead(std::span<float> data, int channels) {
  if (ffplay_) ffplay_->OnAudioFilterReadFromFfplayAudio(data, channels);
}

void FfplayAudio::SetFfplay(FfplayCommand& ffplay) {
  SetEnabled(false);  // so that the audio thread is not reading the pointer
  ffplay_ = &ffplay;
  SetEnabled(true);
}

}  // namespace velmix
