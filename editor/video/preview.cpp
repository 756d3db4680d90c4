// The share of videoOnl that sets the editor up and shows the live preview.

#include <cmath>

#include "ads/ad_manager.h"
#include "common/globals.h"
#include "common/working_files.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/video_player.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"

namespace velmix {
namespace {

/// The clockwise quarter turns, from -1 to 2, that make a picture upright. FFmpeg counts anticlockwise.
int QuarterTurnsFor(float vidRotate) {
  const int turns = static_cast<int>(-std::lround(vidRotate / 90) & 3);
  return turns == 3 ? -1 : turns;
}

void ShowBanner(const Variables& globals) {
  const Object* holder = globals.Get(global::objAdsManager).get();
  if (auto* ads = holder ? holder->Get<adsMMM>() : nullptr) {
    ads->LoadBannerAd();
    ads->showBanner();
  }
}

}  // namespace

void videoOnl::Start() {
  if (sharesOnly) return;
  mMat->SetFloat(lut_shader::kRotate, 0);
  globals().Set(global::vidRotate, 0);
  globals().Set(global::rotateDone, false);
  globals().Set(global::withAudio, false);
  LogExceptions("The banner", [this] { ShowBanner(globals()); });
  isCrop = false;
  FindCommands();
  engine().runInBackground = true;
  RemoveWorkingFiles();
  if (const Result<> made = MakePartialFolder(engine().folders()); !made) Log(made.error());
  TakeOwnSound();
}

void videoOnl::OnDestroy() {
  if (sharesOnly) return;
  engine().runInBackground = false;
  LetScreenSleep();
  RemovePluginOutput();
  RemoveWorkingFiles();
}

void videoOnl::FindCommands() {
  if (!mCmdCapture) mCmdCapture = object().Get<FfmpegWriteFromTexturesCommand>();
  for (FfmpegCommand* command : object().GetAllInChildren<FfmpegCommand>()) {
    if (!mCapture && command != mCmdCapture.get()) mCapture = command;
  }
}

void videoOnl::RemoveWorkingFiles() const {
  using namespace working_file;
  for (const std::string_view name : {kAudio, kAudioCrop, kRender})
    RemoveFile(DataPath(engine().folders(), name));
  RemovePartialFolder(engine().folders());
}

void videoOnl::TakeSize() {
  constexpr float kQuarterTurn = 1.58f;
  const int turns = QuarterTurnsFor(globals().Get(global::vidRotate));
  mMat->SetFloat(lut_shader::kRotate, kQuarterTurn * static_cast<float>(turns));
  wid = vp->width();
  hei = vp->height();
  ratioVideo = Size{wid, hei}.aspect() * static_cast<float>(vp->info().pixelAspect);
  if (turns % 2 != 0) {
    std::swap(wid, hei);
    ratioVideo = 1 / ratioVideo;
  }
  fps = static_cast<float>(vp->frameRate());
}

void videoOnl::FilmInto(Size size) {
  rtt = MakeRenderTarget(size);
  outputCam->target = rtt;
  outputCam->SetEnabled(true);
}

void videoOnl::getSizeVideo() { StartRoutine(onGetSizeVideo()); }

Routine videoOnl::onGetSizeVideo() {
  TakeSize();
  co_await NextFrame();
  renderImg->object().Get<AspectFitter>()->aspectRatio = ratioVideo;
  globals().Set(global::frameCount, static_cast<int>(vp->frameCount()));
  globals().Set(global::wid, wid);
  globals().Set(global::hei, hei);
  globals().Set(global::minLength, 0);
  globals().Set(global::maxLength, static_cast<float>(vp->length()));
  globals().Set(global::framerate, fps);
}

Routine videoOnl::playVid() {
  co_await NextFrame();
  co_await Until([this] { return vp->height() != 0 && vp->width() != 0; });
  if (isExporting()) co_return;  // one that began meanwhile needs the camera at full size
  TakeSize();
  FilmInto({wid / 2, hei / 2});
  renderImg->texture = vp->texture();
  rImgPreview->texture = rtt;
  rImgPreview->object().Get<AspectFitter>()->aspectRatio = ratioVideo;
  if (!positionPoll_.running()) positionPoll_ = StartRoutine(playSlider());
  mTimer->variables.Set(kTimerLength, maxLength - minLength);
  playBT->SendEvent("y");
}

Routine videoOnl::playSlider() {
  const auto position = [this] { return static_cast<float>(vp->time()); };
  while (true) {
    co_await Until([&] { return position() != mCtime; });
    mCtime = position();
    if (!vp->isPaused()) mSlider->SetValue(mCtime);
  }
}

}  // namespace velmix
