#pragma once

#include <memory>
#include <string>

#include "engine/render/painter.h"

namespace velmix {

class ImageCache;
class Typesetter;

/// Paints with Qt's rasteriser, antialiased. Upright boxes, pictures, clips and baselines are moved to the
/// nearest whole pixel, which keeps them sharp at any scale. Needs a `QtRuntime`.
class QtPainter final : public Painter {
 public:
  /// The app's own typeface lies in "typeface" under `resources`.
  explicit QtPainter(const std::string& resources);
  ~QtPainter() override;

  void Paint(std::span<const DrawOp> ops, Bitmap& target) override;
  std::shared_ptr<const ShapedText> ShapeText(const Paragraph& paragraph) override;
  Result<FontPtr> LoadFont(std::string name, ByteView file) override;

 private:
  std::unique_ptr<Typesetter> typesetter_;
  std::unique_ptr<ImageCache> images_;
};

}  // namespace velmix
