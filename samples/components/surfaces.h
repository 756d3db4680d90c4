#pragma once

#include "engine/scene/component.h"
#include "samples/components/perspective.h"

namespace velmix::Vantrel::Sample {

/// Shows the `FfmpegPlayerVideoTexture` on its object on the front wall of a sky box.
class SetVideoSkybox final : public Component {
 public:
  Handle<Skybox> TargetSkybox;

 private:
  void Update() override;
};

/// The same on the `QuadRenderer` of its object.
class SetVideoTexture final : public Component {
  void Update() override;
};

/// The same in the `RawImage` of its object.
class SetVideoTextureRawImage final : public Component {
  void Update() override;
};

}  // namespace velmix::Vantrel::Sample
