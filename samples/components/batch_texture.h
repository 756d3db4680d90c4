#pragma once

#include "engine/scene/component.h"

namespace velmix::Vantrel::Sample {

/// Passes every frame of the `FfmpegGetTexturePerFrameCommand` on its object to the
/// `FfmpegWriteFromTexturesCommand` there, through the `FfmpegPlayerVideoTexture`. It stops both once the
/// writer has finished its file.
class BatchTexture final : public Component {
 public:
  int frameCount() const { return frameCount_; }

 private:
  void Start() override { StartRoutine(PassFrames()); }
  Routine PassFrames();

  int frameCount_ = 0;
};

}  // namespace velmix::Vantrel::Sample
