#pragma once

#include <functional>
#include <map>

#include "engine/image/texture.h"

namespace velmix {

/// The picture in a frame of RGBA bytes whose bottom row comes first. Throws unless it has that size.
Bitmap FromBottomRowFirst(ByteView frame, Size size);

/// "glNative", the texture uploader for OpenGL ES 3, over our own textures. The engine renders on the main
/// thread, so that is where all of it is called, the render function too. An unknown id is ignored.
class GlNative {
 public:
  /// Returns the render id for frames of that size into `texture`.
  int openGLSetupNativeTextureRender(TexturePtr texture, int width, int height);
  /// Copies a frame, bottom row first.
  void openGLCopyBuffer(int id, ByteView frame);
  void openGLFinishNativeTextureRender(int id);
  /// The function that puts the frame last copied for a render id into its texture. It lasts as long as this.
  std::function<void(int id)> openGLGetRenderEventFunc();

 private:
  struct Upload {
    TexturePtr texture;
    Size size;
    SharedBitmap frame;
  };

  std::map<int, Upload> uploads_;
  int nextId_ = 1;
};

}  // namespace velmix
