#pragma once

#include <span>

#include "engine/scene/component.h"

namespace velmix {

/// Reads or rewrites sound on the audio thread: that of the `AudioSource` on its object, or else, beside an
/// `AudioListener`, the whole mix. Filters run in the order in which they became active.
///
/// While it is active it gets every block, in step with the engine's clock: silence when nothing plays, and
/// the first one at once, even if the clock stands still. What it writes for a source that does not play is
/// not heard.
///
/// Once it is disabled or destroyed, no call is under way and none follows. Handles can't be read on the
/// audio thread, so whatever the callback uses is either shared with it, or destroys the filter in its
/// `OnDestroy`.
class AudioFilter : public Component {
 public:
  /// Takes the whole mix although its object has a source too. Set it before the filter starts.
  bool onListener = false;

  /// One block, in `Engine::audioFormat`. Audio thread. It must not wait, least of all for the main thread.
  virtual void OnAudioFilterRead(std::span<float> data, int channels) = 0;

 private:
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace velmix
