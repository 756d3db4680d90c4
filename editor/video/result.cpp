// The share of videoOnl that plays, shares and rates what has been saved.

#include "ads/ad_manager.h"
#include "common/notice.h"
#include "common/preference_keys.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/media/video_player.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "platform/share_sheet.h"
#include "platform/store_page.h"

namespace velmix {

void videoOnl::callbackSavefile(bool success, const std::string& path) {
  if (success) {
    resultPreview_.Stop();
    resultPreview_ = StartRoutine(showPreview(path));
  }
  exportEnded.Emit(success);
}

Routine videoOnl::showPreview(std::string path) {
  urlSave = path;
  preVP->SetUrl(path);
  preVP->targetTexture = rtt = MakeRenderTarget({wid, hei});
  preVP->object().Get<RawImage>()->texture = rtt;
  preVP->object().Get<AspectFitter>()->aspectRatio = ratioVideo;
  panelRenderDone->SetActive(true);
  outputCam->SetEnabled(false);

  const Result<> ready = co_await preVP->WhenPrepared();
  co_await Until([this] { return !engine().hidden(); });  // an export goes on in a minimised window
  if (!panelRenderDone->activeSelf()) co_return;
  if (!ready) co_return ShowNotice(engine(), "The saved video can't be played. " + ready.error().message);
  preVP->Play();

  co_await Until([this] { return !preVP->isPrepared() || preVP->time() >= preVP->length() / 2; });
  const bool hasAnswered = engine().preferences().GetInt(preference::kRate) != 0;
  if (ratingPanel && preVP->isPrepared() && !hasAnswered) ratingPanel->SetActive(true);
}

void videoOnl::shareVideo(std::string targetShare) {
  if (auto* ads = engine().Find<adsMMM>()) ads->isSelectImg = true;
  StartRoutine(delayedShareVideo(std::move(targetShare)));
}

Routine videoOnl::delayedShareVideo(std::string targetShare) {
  co_await NextFrame();
  Log(urlSave);
  platform_.shareSheet.Share(urlSave, targetShare);
}

void videoOnl::ratingApp() { platform_.storePage.Open(); }

}  // namespace velmix
