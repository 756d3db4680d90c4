/*
 * Ties the filter to the mixer while it is enabled: to the voice of the source on its object, or
 * with a null voice to the whole mix.
 */
#include "engine/media/audio_filter.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"

namespace velmix {

void AudioFilter::OnEnable() {
  if (auto* source = object().Get<AudioSource>(); source && !onListener) {
    engine().mixer().Add(*this, source->voice_);
  } else if (object().Get<AudioListener>()) {
    engine().mixer().Add(*this, nullptr);
  } else {
    LogError("The audio filter on {} has neither an audio source nor a listener", object().name());
  }
}

// Removal takes the lock that the mixer holds during a block, so it returns between blocks.
void AudioFilter::OnDisable() { engine().mixer().Remove(*this); }

}  // namespace velmix
