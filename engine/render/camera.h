#pragma once

#include "engine/image/texture.h"
#include "engine/render/draw_list.h"
#include "engine/scene/object.h"
#include "engine/ui/widget.h"

namespace velmix {

/// Keeps its object and all below it off the screen, for a camera to film. They are laid out and updated like
/// any others.
class Stage final : public Widget {
  void Style(Appearance& appearance) const override { appearance.offScreen = true; }
};

/// Sees, and may replace, the picture of the camera on its object. Effects run in the order of adding.
class CameraEffect : public Component {
 public:
  /// Called in every frame in which the camera has a target. An unchanged picture comes as the same pointer:
  /// an effect that does work should then give the same answer again, as a `MaterialCache` does.
  virtual SharedBitmap OnRenderImage(SharedBitmap picture) = 0;
};

/// Films one object, with all below it, into a texture: the subject's rectangle fills the target, whatever
/// the two sizes are. That is why a preview and an export of one subject differ in nothing but resolution.
///
/// It renders in every frame, before the routines that wait for the frame's end, but only paints when the
/// picture has changed. A subject that is one image of the target's size reaches the target without a copy.
class Camera final : public Component {
 public:
  Handle<Object> subject;
  /// Without one the camera rests.
  TexturePtr target;
  /// Marks the camera that `Main` finds.
  bool isMain = false;

  static Camera* Main(const Engine& engine);

  /// Lays the scene out and renders now, also while the camera is disabled.
  void RenderNow();

 private:
  void Render() override;
  SharedBitmap Paint(Size size) const;

  DrawList filmed_;
  SharedBitmap picture_;
};

}  // namespace velmix
