/*
 * Copies what a render target and the requested size have in common, and puts the result out as a
 * texture one frame later.
 */
#include "editor/actions/save_texture.h"

#include <algorithm>

namespace velmix {

Routine saveTexture::Snapshot() {
  Bitmap snapshot(Size{*resWidth, *resHeight}, Rgba{0, 0, 0, 0});
  co_await NextFrame();
  if (!*mRT) throw std::logic_error("there is no render target to save");
  if (const SharedBitmap source = (*mRT)->bitmap()) {
    // A 100 by 50 target and a 64 by 64 request share 64 by 50 pixels.
    const int width = std::min(source->width(), snapshot.width());
    const int height = std::min(source->height(), snapshot.height());
    for (int y = 0; y < height; ++y) std::copy_n(source->row(y), width, snapshot.row(y));
  }
  co_await NextFrame();
  *texOutput = MakeTexture(std::move(snapshot));
  Finish();
}

}  // namespace velmix
