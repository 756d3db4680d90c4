#pragma once

#include "engine/color/material.h"
#include "engine/image/texture.h"
#include "engine/render/material_cache.h"
#include "engine/ui/widget.h"

namespace velmix {

/// Shows a texture, stretched over its object, through a material if it has one. A picture that is drawn
/// small is reduced before it is graded, so the work follows the pixels shown.
class RawImage final : public Widget {
 public:
  explicit RawImage(TexturePtr texture = nullptr, MaterialPtr material = nullptr)
      : texture(std::move(texture)), material(std::move(material)) {}

  /// Without one nothing is drawn.
  TexturePtr texture;
  MaterialPtr material;
  /// Multiplies the picture.
  Color color = kWhite;

  /// Sets `texture`, and gives its shape to the object's aspect fitter, if it has one. Null also lets go of
  /// the copies that were made to draw the last one.
  void Show(TexturePtr picture);

  void Draw(Canvas& canvas) override;

 private:
  const SharedBitmap& ReducedTo(Vec2 pixels);

  SharedBitmap original_;
  SharedBitmap reduced_;
  int halvings_ = 0;
  MaterialCache graded_;
};

}  // namespace velmix
