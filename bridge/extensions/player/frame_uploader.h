#pragma once

#include <map>

#include "engine/render/graphics_device.h"
#include "platform/gl_native.h"

namespace velmix {

/// Puts a player's frames into textures by the road that the graphics interface asks for. Main thread only.
class FrameUploader {
 public:
  /// `frame` is RGBA, bottom row first.
  void Upload(GraphicsApi api, const TexturePtr& texture, ByteView frame, Size size);
  /// Gives back the render ids.
  void Release();

 private:
  GlNative glNative_;
  std::map<TexturePtr, int> openGLIds_;
};

}  // namespace velmix
