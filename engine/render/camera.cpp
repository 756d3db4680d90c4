/*
 * Records the subject as a draw list in every frame, and paints only when the list or the target's
 * size differs from the last. The painted picture is kept without the effects, which run every
 * time: each gets the answer of the one before it, and the last answer goes into the target.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/painter.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

/// The op's bitmap, if drawing it onto an empty target would only copy it, pixel for pixel.
SharedBitmap AsWholePicture(const DrawOp& op, Size target) {
  const auto* image = std::get_if<ImageShape>(&op.shape);
  if (!image || image->bitmap->size() != target || image->tint != kWhite || op.opacity != 1) return nullptr;
  const Vec2 far{static_cast<float>(target.width), static_cast<float>(target.height)};
  // Half a pixel of slack, here and for the two corners below, absorbs rounding in the transforms.
  const bool unclipped = op.clip.radius == 0 && Length(op.clip.bounds.size() - far) < 0.5f;
  const bool inPlace = Length(op.transform.Map(image->rect.origin())) < 0.5f &&
                       Length(op.transform.Map(image->rect.origin() + image->rect.size()) - far) < 0.5f;
  return unclipped && inPlace ? image->bitmap : nullptr;
}

}  // namespace

Camera* Camera::Main(const Engine& engine) {
  for (Camera* camera : engine.root().GetAllInChildren<Camera>()) {
    if (camera->isMain && camera->object().activeInHierarchy()) return camera;
  }
  return nullptr;
}

void Camera::RenderNow() {
  engine().screen().LayOut();
  Render();
}

void Camera::Render() {
  if (!target || !subject) return;
  DrawList shapes = Canvas::Record(*subject, target->size());
  if (!picture_ || picture_->size() != target->size() || shapes != filmed_) {
    // Paint reads `filmed_`, so the new list has to be in place before the call.
    filmed_ = std::move(shapes);
    picture_ = nullptr;  // back to the pool, for the next one
    picture_ = Paint(target->size());
  }

  SharedBitmap picture = picture_;
  // Goes by index and reads the size anew each time, so that an effect may add components
  // meanwhile.
  for (std::size_t i = 0; i < object().components().size(); ++i) {
    auto* effect = dynamic_cast<CameraEffect*>(object().components()[i].get());
    if (effect && effect->enabled()) picture = effect->OnRenderImage(std::move(picture));
  }
  target->Set(std::move(picture));
}

SharedBitmap Camera::Paint(Size size) const {
  std::span<const DrawOp> shapes = filmed_;
  SharedBitmap backdrop = shapes.empty() ? nullptr : AsWholePicture(shapes.front(), size);
  if (backdrop) shapes = shapes.subspan(1);
  if (backdrop && shapes.empty()) return backdrop;

  // The bitmap is shared, so it is cloned before anything is drawn over it. An image with a title
  // above it costs one copy and the painting of the title alone.
  Bitmap picture = backdrop ? backdrop->Clone() : Bitmap(size, {0, 0, 0, 0});
  if (!shapes.empty()) engine().painter().Paint(shapes, picture);
  return Share(std::move(picture));
}

}  // namespace velmix
