#pragma once

#include "engine/graph/graph.h"
#include "engine/image/texture.h"

namespace velmix {

/// Takes a snapshot of a render target in the next frame, pixel for pixel from the top left corner. What the
/// target does not cover is transparent. Fails without a target, and for a size that no picture can have.
class saveTexture final : public Action {
 public:
  Var<TexturePtr> mRT;
  Var<TexturePtr> texOutput;
  Var<int> resWidth;
  Var<int> resHeight;

 private:
  void OnEnter() override { StartRoutine(Snapshot()); }
  Routine Snapshot();
};

}  // namespace velmix
