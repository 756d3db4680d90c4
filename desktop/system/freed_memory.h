#pragma once

#include "engine/scene/component.h"

namespace velmix {

/// Kept across scenes, it hands the memory that each has freed back to the system. The allocator would keep
/// an editor's frames in the heaps of threads that have gone.
class FreedMemory final : public Component {
  void OnSceneLoaded(int buildIndex) override;
};

}  // namespace velmix
