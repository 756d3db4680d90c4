/*
 * Fills a native view from an advertisement and registers its parts with the SDK. goNow only
 * stores the advertisement; Update goes over the parts each frame, and a flag for each part stops
 * it from being filled twice. A part that has nothing to show yet keeps its flag false and is
 * tried again.
 */
#include "ads/native/view.h"

#include "engine/render/camera.h"
#include "engine/ui/graphics.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace velmix {
namespace {

using Part = NativeAd::Part;

constexpr float kTextDepth = 100;
constexpr float kPictureDepth = 1;

void ResetScales(Object& object) {
  // An inactive object keeps its scale, and so does everything below it.
  if (!object.activeSelf()) return;
  object.placement.scale = {1, 1};
  for (const auto& child : object.children()) ResetScales(*child);
}

}  // namespace

void nativeAdsPanel::goNow(std::shared_ptr<NativeAd> nddd) {
  if (object().childCount() > 0) object().child(0).SetActive(nddd != nullptr);
  // A null leaves the earlier advertisement in place; only the content is hidden.
  if (nddd) nativeAd = std::move(nddd);
}

void nativeAdsPanel::changeBtn(Color color) {
  if (auto* box = btnObj ? btnObj->Get<Box>() : nullptr) box->color = color;
}

Routine nativeAdsPanel::getCam() {
  co_await EndOfFrame();
  const Handle<Camera> camera = Camera::Main(engine());
  co_await NextFrame();
  if (auto* canvas = object().Get<AdCanvas>()) canvas->worldCamera = camera;
}

void nativeAdsPanel::Update() {
  if (!nativeAd || nativeAd->headline.empty()) return;
  // Has to precede FillText, which scales a label without text to zero; run afterwards, it would
  // bring the empty labels back.
  ResetScales(object());
  FillText(titleText, nativeAd->headline, Part::kHeadline, titletxt);
  FillText(bodyText, nativeAd->body, Part::kBody, bodytxt);
  FillText(advertisingText, nativeAd->advertiser, Part::kAdvertiser, advtxt);
  FillText(callToActionText, nativeAd->callToAction, Part::kCallToAction, calltxt);
  if (!FillIcon()) return;
  if (storeAd && !std::exchange(storeadimg, true))
    Register(storeAd->object(), Part::kAdChoicesLogo, kPictureDepth);
  FillText(priceText, nativeAd->price, Part::kPrice, pricetxt);
  FillImages();
}

void nativeAdsPanel::FillText(const Handle<Text>& label, const std::string& text, Part part, bool& done) {
  if (!label || done) return;
  if (text.empty()) {
    label->object().placement.scale = {0, 0};
    return;
  }
  label->text = text;
  Register(label->object(), part, kTextDepth);
  done = true;
}

bool nativeAdsPanel::FillIcon() {
  if (!IconImg || ici) return true;
  if (!nativeAd->icon && nativeAd->images.empty()) return false;
  IconImg->Show(nativeAd->icon ? nativeAd->icon : nativeAd->images.front());
  Register(IconImg->object(), Part::kIcon, kPictureDepth);
  // An icon whose bitmap is not there yet leaves the flag false, so it is shown and registered
  // again each frame until it has one. A picture used in the icon's stead counts as done at once.
  ici = !nativeAd->icon || nativeAd->icon->bitmap();
  return true;
}

void nativeAdsPanel::FillImages() {
  // The exchange stands last so that imgpl is set only when both the prefab and its parent exist.
  if (!imgAdsPrefab || !contentImg || std::exchange(imgpl, true)) return;
  for (const TexturePtr& image : nativeAd->images) {
    Object& item = imgAdsPrefab(*contentImg);
    item.placement.scale = {1, 1};
    item.GetInChildren<RawImage>()->Show(image);
  }
}

void nativeAdsPanel::Register(Object& shown, Part part, float depth) {
  if (auto* collider = shown.Get<BoxCollider>()) {
    collider->size = shown.size();
    collider->depth = depth;
  }
  // A refused registration is tried once more, and the second answer is not looked at.
  if (!nativeAd->Register(part, shown)) nativeAd->Register(part, shown);
}

void HandToView(std::shared_ptr<NativeAd> ad, const Object* view) {
  if (auto* panel = view ? view->Get<nativeAdsPanel>() : nullptr) panel->goNow(std::move(ad));
}

}  // namespace velmix
