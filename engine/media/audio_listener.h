#pragma once

#include <span>

#include "engine/scene/component.h"

namespace velmix {

/// Stands for the ear: an `AudioFilter` on its object gets the whole mix. Sound is heard without one too.
/// The mix's rate and channel count are `Engine::audioFormat`.
class AudioListener final : public Component {
 public:
  /// Fills `samples` with the latest output of one channel, oldest first. What lies more than a second back,
  /// or before the mixer last woke, and a channel that does not exist, read as silence. Any thread.
  void GetOutputData(std::span<float> samples, int channel) const;
};

}  // namespace velmix
