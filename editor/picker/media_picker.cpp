/*
 * Takes the user from the choice of input to the right editor. `goStart` notes the kind of input
 * and opens the gallery, `callBack` receives the path, and `convertVid` publishes it, reads its
 * properties in the background and checks the limits. `okShowNow` picks the scene by `typeInput`,
 * which must therefore still hold the kind that was picked.
 */
#include "editor/picker/media_picker.h"

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/scene_indexes.h"
#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "platform/analytics.h"

namespace velmix {

void pickVideo::Start() { adsMmm = engine().Find<adsMMM>(); }

void pickVideo::goStart(int inputType) {
  if (auto* ads = engine().Find<adsMMM>()) ads->isSelectImg = true;
  if (!pictra_.CheckPermission(PermissionType::Write, MediaType::Video)) pictra_.OpenSettings();
  typeInput = inputType;
  goImgStart();
}

void pickVideo::goImgStart() {
  if (picksPhoto()) {
    analytics_.LogEvent("SelectImageLUTScreen");
    analytics_.LogScreenView("SelectImageScreen");
    pictra_.GetImageFromGallery({*this, &pickVideo::callBack}, "", "image/*");
  } else {
    analytics_.LogEvent("SelectVideoLUTScreen");
    analytics_.LogScreenView("SelectVideoScreen");
    pictra_.GetVideoFromGallery({*this, &pickVideo::callBack}, "", "video/*");
  }
}

void pickVideo::callBack(const std::string& path) {
  if (path.empty()) return;
  if (!adsMmm) adsMmm = engine().Find<adsMMM>();
  Log(path);
  if (auto* ads = engine().Find<adsMMM>()) ads->isSelectImg = false;
  // The routine takes its path by value, since it outlives the reference given to this call.
  StartRoutine(convertVid(path));
}

Routine pickVideo::convertVid(std::string path) {
  co_await EndOfFrame();
  co_await NextFrame();
  // Published before the checks, so a pick that is then turned down has already replaced the
  // earlier path.
  globals().Set(global::pathInput, path);

  auto reading = pictra_.GetVideoPropertiesInBackground(path);
  const Result<VideoProperties> video = co_await reading;
  if (!video) {
    // `KindOfNonFile` is empty for a missing path as well as for a file, so `FileExists` has to
    // tell those two apart.
    if (const std::string kind = KindOfNonFile(path); !kind.empty()) {
      co_return ShowNotice(engine(), fmt::format("What you picked is {}, not a file.", kind));
    }
    co_return ShowNotice(
        engine(), FileExists(path) ? video.error().message : "The file that you picked is no longer there.");
  }
  if (typeInput == kVideoInput) Log("Rotate is: {}", video->rotation);
  Log("{} {} {} {}", video->width, video->height, video->duration, video->rotation);
  // Photos may come with zeros, and these pass the limits below too.
  if (!picksPhoto() && (video->width <= 0 || video->height <= 0)) {
    co_return ShowNotice(engine(), "This file is not a video that Velmix can read.");
  }

  // The limits themselves are allowed: 30,000 ms passes and 30,001 doesn't. Both sides have the
  // same limit, so the rotation makes no difference.
  const bool tooLong = video->duration > kLongestMilliseconds;
  const bool tooLarge = video->width > kLongestSide || video->height > kLongestSide;
  if (!tooLong && !tooLarge) co_return okShowNow();
  // Just one panel opens. A video that is both too long and too large gets the one about its
  // length.
  resolutionPanel->SetActive(!tooLong);
  durationPanel->SetActive(tooLong);
}

void pickVideo::okShowNow() {
  if (auto* ads = adsMmm.get()) ads->showNative(false);
  const int photoScene = typeInput == kPhotoInput ? kPhotoScene : kSecondPhotoScene;
  engine().LoadScene(picksPhoto() ? photoScene : kVideoScene);
}

}  // namespace velmix
