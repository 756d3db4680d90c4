/*
 * Gives each preset button a thumbnail and lets it set its preset on the main camera's filter. The
 * list finds that camera, and its buttons take it from there. The thumbnails are made one per
 * frame with a second camera, whose filter gets each button's preset in turn.
 */
#include "editor/filters/preset_filters.h"

#include "engine/base/log.h"
#include "engine/color/vintage_filter.h"
#include "engine/ui/raw_image.h"

namespace velmix {

void setFilter::Start() {
  if (!filterCam) StartRoutine(FindFilter());
}

Routine setFilter::FindFilter() {
  // The list sets `mainCam` in its own `Start`, which may not have run yet.
  co_await NextFrame();
  const auto* list = object().parent()->Get<setPreviewFilter>();
  const Camera* camera = list ? list->mainCam.get() : nullptr;
  filterCam = camera ? camera->object().Get<VintageFilter>() : nullptr;
  if (!filterCam) LogWarning("The preset button \"{}\" has found no filter to set.", object().name());
}

void setFilter::filterNow() {
  if (!filterCam) return;
  filterCam->Amount = 1;
  filterCam->preset = myEnum;
}

void setPreviewFilter::OnEnable() {
  // A run left from an earlier showing would use the same camera as the new one.
  filming_.Stop();
  filming_ = StartRoutine(FilmPresets());
}

void setPreviewFilter::Start() { mainCam = Camera::Main(engine()); }

Routine setPreviewFilter::FilmPresets() {
  co_await EndOfFrame();
  if (!myCam || !myCam->object().Get<VintageFilter>()) {
    co_return LogWarning("The presets' thumbnails can't be made: their camera or its filter is missing.");
  }
  myCam->object().SetActive(true);
  const TexturePtr target = MakeRenderTarget({128, 128});
  co_await NextFrame();
  myCam->target = target;

  const auto found = object().GetAllInChildren<setFilter>();
  // Handles, because a button may be destroyed while the loop waits between frames.
  const std::vector<Handle<setFilter>> buttons(found.begin(), found.end());
  for (const Handle<setFilter>& button : buttons) {
    if (!button || !button->active()) continue;
    myCam->object().Get<VintageFilter>()->preset = button->myEnum;
    myCam->RenderNow();
    if (button->mainPreview) button->mainPreview->Show(std::make_shared<Texture>(target->bitmap()));
    co_await EndOfFrame();
    // The wait above may have outlived the button.
    if (button) button->mySlider = filterSlider;
    Log("set texture ok");
  }
  myCam->object().SetActive(false);
}

}  // namespace velmix
