/*
 * Records the titles under the render image and paints them onto a copy of the camera's picture,
 * which passes through untouched when there are none. The last source, drawing and result are
 * kept, so a frame in which neither picture nor titles changed gets the earlier result again.
 */
#include "editor/text/title_imprint.h"

#include <algorithm>

#include "common/globals.h"
#include "engine/base/thread_pool.h"
#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/painter.h"
#include "engine/ui/raw_image.h"

namespace velmix {
namespace {

bool IsPreviewOf(const Object& render, Size picture) {
  const auto* image = render.Get<RawImage>();
  if (!image || !image->texture) return false;
  const auto longer = [](Size size) { return std::max(size.width, size.height); };
  // With a texture of 1920 by 1080 the limit is 960: a picture of 960 by 540 passes as the
  // preview, one of 1280 by 720 doesn't.
  return longer(picture) <= longer(image->texture->size()) / 2;
}

/// An export waits for this in every frame.
Bitmap CopyOf(const Bitmap& picture, ThreadPool& workers) {
  constexpr int kPixelsPerSlice = 1 << 18;
  Bitmap copy(picture.size());
  const auto pixels = picture.pixels();
  workers.ParallelFor(static_cast<int>(pixels.size()), kPixelsPerSlice, [&](int begin, int end) {
    // The slices don't overlap, so the workers need no lock.
    std::ranges::copy(pixels.subspan(begin, end - begin), copy.pixels().begin() + begin);
  });
  return copy;
}

}  // namespace

SharedBitmap TitleImprint::OnRenderImage(SharedBitmap picture) {
  const Handle<Object> render = globals().Get(global::mRender);
  const Handle<Object>& subject = object().Get<Camera>()->subject;
  DrawList titles;
  if (render && !IsPreviewOf(*render, picture->size())) {
    for (const auto& copy : render->children()) {
      if (!copy->Get<Stage>()) continue;
      const DrawList shapes = Canvas::RecordPart(*subject, *copy, picture->size());
      titles.insert(titles.end(), shapes.begin(), shapes.end());
    }
  }
  if (titles.empty()) {
    source_ = result_ = nullptr;
    return picture;
  }

  if (picture != source_ || titles != titles_) {
    source_ = std::move(picture);
    titles_ = std::move(titles);
    result_ = nullptr;  // back to the pool, for the next one
    // Painting on the source itself would leave the old titles in it when only the titles change.
    Bitmap imprinted = CopyOf(*source_, engine().pixelWorkers());
    engine().painter().Paint(titles_, imprinted);
    result_ = Share(std::move(imprinted));
  }
  return result_;
}

}  // namespace velmix
