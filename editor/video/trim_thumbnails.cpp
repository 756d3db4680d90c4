#include "editor/video/trim_thumbnails.h"

#include "editor/gallery/pictra.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/media/video_player.h"
#include "engine/ui/raw_image.h"

namespace velmix {

void generateThumb::Start() {
  if (!mVideo) mVideo = engine().Find<videoOnl>();
  vPlayer = mVideo->vp;
  StartRoutine(FillStrip());
}

Routine generateThumb::FillStrip() {
  constexpr int kMaxSize = 32;
  co_await NextFrame();
  for (std::size_t i = 0; i < mList.size(); ++i) {
    const double seconds = vPlayer->length() * static_cast<double>(i) / static_cast<double>(mList.size());
    auto loading = pictra_.GetVideoThumbnailInBackground(vPlayer->url(), kMaxSize, seconds);
    const Result<TexturePtr> thumbnail = co_await loading;
    if (thumbnail) {
      mList[i]->Show(*thumbnail);
    } else {
      Log(thumbnail.error());
    }
  }
}

}  // namespace velmix
