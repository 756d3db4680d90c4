#pragma once

#include <span>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/render/draw_list.h"

namespace velmix {

/// The host's 2D drawing and text shaping, the same for the window and for every camera. Main thread only.
class Painter {
 public:
  virtual ~Painter() = default;

  /// Draws over what `target` holds. Pixels that no shape touches stay as they are, bit for bit.
  virtual void Paint(std::span<const DrawOp> ops, Bitmap& target) = 0;

  virtual std::shared_ptr<const ShapedText> ShapeText(const Paragraph& paragraph) = 0;

  /// From the bytes of a TrueType or OpenType file.
  virtual Result<FontPtr> LoadFont(std::string name, ByteView file) = 0;
};

}  // namespace velmix
