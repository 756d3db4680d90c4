/*
 * Describes a video file in its album item and turns presses on the item into playing or deleting
 * it. `getThumb` sets the path that the other steps use. A press starts a timer routine, which a
 * move, a release or a cancel stops before it can offer the deletion.
 */
#include "editor/album/album_item.h"

#include <fmt/format.h>

#include "common/notice.h"
#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace velmix {
namespace {

constexpr int kThumbnailSide = 128;
// A release after 0.05 seconds plays the video, one after 0.3 does nothing, and at 0.5 the offer
// appears.
constexpr double kLongestTapSeconds = 0.1;
constexpr double kHoldSeconds = 0.5;
/// No hand holds a mouse quite still.
constexpr float kJitter = 4;

}  // namespace

void preThumb::getThumb(std::string file) {
  path = std::move(file);
  StartRoutine(Describe());
}

Routine preThumb::Describe() {
  auto reading = pictra_.GetVideoPropertiesInBackground(path);
  const Result<VideoProperties> video = co_await reading;
  // The duration shows before the thumbnail is begun. A video that can't be read gets "0 ms".
  object().GetInChildren<Text>()->text = fmt::format("{} ms", video ? video->duration : 0);

  auto drawing = pictra_.GetVideoThumbnailInBackground(path, kThumbnailSide, -2.0);
  const Result<TexturePtr> thumbnail = co_await drawing;
  if (thumbnail) mThumb->Show(*thumbnail);
}

void preThumb::openVid() { playFullScreen.Emit("file://" + path); }

void preThumb::holdDelete() {
  RemoveFile(path);
  // Goes by whether the file is still there, so one that was already gone counts as deleted.
  if (FileExists(path)) return ShowNotice(engine(), "This video could not be deleted.");
  object().Destroy();
  deleted.Emit();
}

void preThumb::OnPointerDown(const PointerEvent&) {
  moveOn = false;
  oldTime = engine().clock().Now();
  co.Stop();
  co = StartRoutine(Hold());
}

Routine preThumb::Hold() {
  co_await Seconds(kHoldSeconds);
  vibrate.Emit();
  deletePanel->SetActive(true);
}

void preThumb::OnPointerMove(const PointerEvent& event) {
  if (Length(event.travel) <= kJitter) return;
  // Stays set until the next press, so coming back to the starting point does not make it a tap
  // again.
  moveOn = true;
  Log("Movin");
  co.Stop();
}

void preThumb::OnPointerUp(const PointerEvent&) {
  co.Stop();
  if (!moveOn && engine().clock().Now() - oldTime <= kLongestTapSeconds) openVid();
}

void preThumb::OnDeselect() {
  // A press on the offer's own control takes the focus too, and has to find it still there.
  const Widget* focus = engine().screen().focused();
  if (!focus || !focus->object().IsWithin(*deletePanel)) deletePanel->SetActive(false);
}

}  // namespace velmix
