/*
 * Draws a texture from a copy halved until it roughly matches the pixels it covers, so a material
 * has less to grade. The copy is kept between draws, and made again when the texture's bitmap or
 * the number of halvings changes.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/image/reduce.h"
#include "engine/render/canvas.h"
#include "engine/ui/layout.h"

namespace velmix {
namespace {

/// How often a picture can be halved and still have a pixel for each one that it covers.
int HalvingsFor(Size size, Vec2 pixels) {
  // The half pixel forgives rounding, and the floor of 1 ends the halving before a side reaches 0.
  // A picture of 800 by 600 shown at 200 by 150 is halved twice.
  const auto covers = [](int side, float needed) {
    return static_cast<float>(side) > std::max(needed, 1.f) - 0.5f;
  };
  int halvings = 0;
  while (covers(size.width /= 2, pixels.x) && covers(size.height /= 2, pixels.y)) ++halvings;
  return halvings;
}

}  // namespace

void RawImage::Show(TexturePtr picture) {
  texture = std::move(picture);
  if (!texture) {
    original_ = reduced_ = nullptr;
    graded_ = {};
  }
  auto* fitter = object().Get<AspectFitter>();
  if (fitter && texture) fitter->aspectRatio = texture->size().aspect();
}

void RawImage::Draw(Canvas& canvas) {
  if (!texture || !texture->bitmap() || object().bounds().empty()) return;
  Vec2 pixels = object().size() * canvas.pixelsPerUnit();
  // After an odd number of quarter turns the picture's width runs along the object's height.
  if (material && material->settings().quarterTurns % 2 != 0) std::swap(pixels.x, pixels.y);

  const SharedBitmap& picture = ReducedTo(pixels);
  canvas.Draw(
      ImageShape{material ? graded_.Apply(*material, picture, engine()) : picture, object().bounds(), color});
}

const SharedBitmap& RawImage::ReducedTo(Vec2 pixels) {
  const int halvings = HalvingsFor(texture->size(), pixels);
  if (texture->bitmap() != original_ || halvings != halvings_) {
    // Starts from the full picture each time, since a reduced one cannot give back detail when the
    // object grows.
    reduced_ = original_ = texture->bitmap();
    for (halvings_ = 0; halvings_ < halvings; ++halvings_) {
      reduced_ = Share(Halve(*reduced_, engine().pixelWorkers()));
    }
  }
  return reduced_;
}

}  // namespace velmix
