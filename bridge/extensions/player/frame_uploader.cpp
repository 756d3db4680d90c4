/*
 * Copies a frame into a texture, through a native render id on OpenGL ES 3 and as a new bitmap
 * elsewhere.
 */
#include "bridge/extensions/player/frame_uploader.h"

namespace velmix {

void FrameUploader::Upload(GraphicsApi api, const TexturePtr& texture, ByteView frame, Size size) {
  if (api != GraphicsApi::kOpenGles3) return texture->Set(Share(FromBottomRowFirst(frame, size)));
  // The id is set up on a texture's first frame and reused until `Release`.
  const auto [entry, isNew] = openGLIds_.try_emplace(texture);
  if (isNew) entry->second = glNative_.openGLSetupNativeTextureRender(texture, size.width, size.height);
  glNative_.openGLCopyBuffer(entry->second, frame);
  glNative_.openGLGetRenderEventFunc()(entry->second);
}

void FrameUploader::Release() {
  for (const auto& [texture, id] : openGLIds_) glNative_.openGLFinishNativeTextureRender(id);
  openGLIds_.clear();
}

}  // namespace velmix
