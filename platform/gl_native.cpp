#include "platform/gl_native.h"

#include <algorithm>
#include <stdexcept>

namespace velmix {

Bitmap FromBottomRowFirst(ByteView frame, Size size) {
  Bitmap bitmap(size);
  if (frame.size() != bitmap.bytes().size()) throw std::length_error("a frame does not fit its texture");
  const std::size_t rowBytes = sizeof(Rgba) * size.width;
  for (int y = 0; y < size.height; ++y) {
    std::ranges::copy(frame.subspan((size.height - 1 - y) * rowBytes, rowBytes),
                      &bitmap.bytes()[y * rowBytes]);
  }
  return bitmap;
}

int GlNative::openGLSetupNativeTextureRender(TexturePtr texture, int width, int height) {
  uploads_[nextId_] = {std::move(texture), {width, height}};
  return nextId_++;
}

void GlNative::openGLCopyBuffer(int id, ByteView frame) {
  const auto found = uploads_.find(id);
  if (found != uploads_.end()) found->second.frame = Share(FromBottomRowFirst(frame, found->second.size));
}

void GlNative::openGLFinishNativeTextureRender(int id) { uploads_.erase(id); }

std::function<void(int)> GlNative::openGLGetRenderEventFunc() {
  return [this](int id) {
    const auto found = uploads_.find(id);
    if (found != uploads_.end() && found->second.frame) found->second.texture->Set(found->second.frame);
  };
}

}  // namespace velmix
