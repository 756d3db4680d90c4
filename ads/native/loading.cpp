/*
 * Loads the start, mid and end native advertisements and puts their views in place. A kind pairs a
 * static advertisement with a view of this manager: a preload makes the view if it is missing,
 * then hands it the held advertisement or requests one. The load handlers pass the result to the
 * view, and those for mid and end also place it in the slot recorded in nativeScroll.
 */
#include "ads/ad_manager.h"
#include "ads/native/view.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

void adsMMM::LoadNative(const NativeKind& kind, Handler onLoaded, std::string failureLine) {
  // The callback binds held to the static itself and does not capture kind, which is a temporary
  // of the caller and gone when the load ends.
  services_.sdk.LoadNative(
      {AdFormat::kNative, kind.unit},
      [self = Handle(this), &held = kind.held, report = ReportFor(AdFormat::kNative, kind.unit), onLoaded,
       failureLine = std::move(failureLine)](const auto& ad) {
        if (!ad) {
          if (!failureLine.empty()) Log(failureLine);
          return;
        }
        held = *ad;  // a static: the next manager has a use for it if this one has gone
        held->paid.Connect(report);
        if (self) ((*self).*onLoaded)();
      });
}

void adsMMM::PlaceView(const NativeKind& kind, Object& parent) {
  // The handle is empty before the first use and after the view was destroyed. As kind.view refers
  // to the manager's field, the new view is stored there.
  if (!kind.view) {
    kind.view = kind.viewTemplate(parent);
    HandToView(kind.held, kind.view.get());
    Log("Native ok");
  }
  parent.SetActive(true);
  kind.view->SetParent(parent);
}

void adsMMM::preloadNative() {
  Log("Start loading StartNative");
  if (!advNative) advNative = nativeObj(nativeTrans ? *nativeTrans : engine().scene());
  if (nativeAd) {
    HandToView(nativeAd, advNative.get());
    showNative(true);
  } else {
    LoadNative(startKind(), &adsMMM::HandleNativeAdLoaded);
  }
  Log("nnative is loaded");
}

void adsMMM::HandleNativeAdLoaded() {
  Log("native Loaded");
  HandToView(nativeAd, advNative.get());
}

void adsMMM::showNative(bool isShowNative) {
  Object* place = globals().Get(global::nativePos).get();
  if (!place) return;
  // Remembered when hiding too, so that a later preloadNative makes a missing view here.
  nativeTrans = place;
  if (!isShowNative) return place->SetActive(false);

  DestroyBannerAd();
  PlaceView(startKind(), *place);
  // Handing over a null advertisement switches the first child off; this switches it on again,
  // loaded or not.
  advNative->child(0).SetActive(true);
}

void adsMMM::showNativeAdv(Object& go) {
  DestroyBannerAd();
  nativeTrans = go;
  Log("On Show: {}", go.name());
  isStart = true;
  preloadNative();
}

void adsMMM::PreloadSlotView(const NativeKind& kind, Handler onLoaded, std::string failureLine) {
  if (!kind.view) kind.view = kind.viewTemplate(engine().scene());
  if (kind.held) {
    HandToView(kind.held, kind.view.get());
  } else {
    LoadNative(kind, onLoaded, std::move(failureLine));
  }
}

void adsMMM::PlaceInCurrentSlot(const NativeKind& kind) {
  if (Object* slot = globals().Get(global::nativeScroll).get()) PlaceView(kind, *slot);
}

void adsMMM::preloadMidNative() {
  PreloadSlotView(midKind(), &adsMMM::HandleNativeMidAdLoaded, "Not loaded");
}

void adsMMM::preloadEndNative() { PreloadSlotView(endKind(), &adsMMM::HandleNativeEndAdLoaded); }

void adsMMM::HandleNativeMidAdLoaded() {
  Log("Mid native Loaded");
  // Placing comes first because PlaceView makes the view if it is missing. The hand-over below
  // then serves a view that already existed, which PlaceView does not fill.
  showMidNative(true);
  HandToView(nativeMidAd, midNative.get());
}

void adsMMM::HandleNativeEndAdLoaded() {
  showEndNative(true);
  HandToView(nativeEndAd, endNative.get());
}

void adsMMM::showMidNative(bool isShowNative) {
  if (isShowNative) PlaceInCurrentSlot(midKind());
}

void adsMMM::showEndNative(bool isShowNative) {
  if (isShowNative) PlaceInCurrentSlot(endKind());
}

}  // namespace velmix
