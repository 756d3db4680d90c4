/*
 * Passes the request to the mixer, which keeps the recent output of all channels.
 */
#include "engine/media/audio_listener.h"

#include "engine/engine.h"
#include "engine/media/audio_mixer.h"

namespace velmix {

void AudioListener::GetOutputData(std::span<float> samples, int channel) const {
  engine().mixer().ReadLatest(samples, channel);
}

}  // namespace velmix
