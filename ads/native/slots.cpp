/*
 * Moves the mid and end native views into the list items that host them. OnChange records its slot
 * in nativeScroll, where the manager's load handlers look for it, so an advertisement that loads
 * later still lands in the slot that asked last.
 */
#include "ads/native/slots.h"

#include "ads/ad_manager.h"
#include "ads/native/view.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/ui/scroll_list.h"

namespace velmix {
namespace {

Object* MidView() { return adsMMM::mThis ? adsMMM::mThis->midNative.get() : nullptr; }
Object* EndView() { return adsMMM::mThis ? adsMMM::mThis->endNative.get() : nullptr; }

void MoveInto(Object& view, Object& parent) {
  view.SetParent(parent);
  view.placement.scale = {1, 1};
}

/// Without a size of its own, the view takes its parent's.
void StretchInto(Object& view, Object& parent) {
  MoveInto(view, parent);
  view.placement.size = {};
}

}  // namespace

void NativeSlot::setScroll(ScrollList& scroll) { mScroll = scroll; }

void checkNative::Start() {
  Object* view = MidView();
  if (!view) return;
  view->SetActive(true);
  Log("({:.2f}, {:.2f})", view->placement.position.x, view->placement.position.y);
}

void checkNative::OnChange() {
  Object* view = MidView();
  // Returns with checkOk untouched, so a later call can claim the view that this preload makes.
  if (adsMMM::mThis && !view) return adsMMM::mThis->preloadMidNative();
  // Beyond this point a missing view means there is no manager; the slot is claimed all the same.
  if (std::exchange(checkOk, true)) return;
  globals().Set(global::nativeScroll, object());
  if (!view) return;
  StretchInto(*view, object());
  HandToView(adsMMM::nativeMidAd, view);
}

void checkNative::disconnectContent() {
  NativeSlot::disconnectContent();
  Object* view = MidView();
  Object* parking = globals().Get(global::contentVisible).get();
  // With no contentVisible the view stays in this item.
  if (view && parking) StretchInto(*view, *parking);
}

void checkNativeEnd::Start() {
  if (Object* view = EndView()) view->SetActive(true);
}

void checkNativeEnd::OnChange() {
  Object* view = EndView();
  if (adsMMM::mThis && !view) return adsMMM::mThis->preloadEndNative();
  if (checkOk) return;
  globals().Set(global::nativeScroll, object());
  if (!view) return;
  MoveInto(*view, object());
  HandToView(adsMMM::nativeEndAd, view);
  // Set last, unlike in the mid slot: without a view the claim stays open and the next call tries
  // again.
  checkOk = true;
}

}  // namespace velmix
