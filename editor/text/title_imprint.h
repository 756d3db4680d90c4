#pragma once

#include "engine/render/camera.h"

namespace velmix {

/// Paints the overlays' copies onto the picture of an export. Make it the camera's last effect: no look or
/// filter then touches a title's colour. The copies are those children of `mRender` that carry a `Stage`,
/// which keeps them out of every camera's own picture.
///
/// A picture at the preview's half size stays as it is. On the screen the overlays lie over it, at the
/// screen's own sharpness.
class TitleImprint final : public CameraEffect {
 public:
  SharedBitmap OnRenderImage(SharedBitmap picture) override;

 private:
  SharedBitmap source_;
  DrawList titles_;
  SharedBitmap result_;
};

}  // namespace velmix
