#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "platform/mobile_ads.h"

namespace velmix {

class Camera;
class RawImage;
class Text;

/// The extent by which the SDK knows a registered part of a view.
class BoxCollider final : public Component {
 public:
  Vec2 size;
  float depth = 0;
};

/// Names the camera under which the SDK is to find a view's parts.
class AdCanvas final : public Component {
 public:
  Handle<Camera> worldCamera;
};

/// Fills a native-ad view from an advertisement, and registers its parts with the SDK. Every part is
/// optional, and is filled once in the view's life. The view's first child holds them all.
class nativeAdsPanel final : public Component {
 public:
  Handle<Text> titleText, bodyText, advertisingText, priceText, callToActionText;
  Handle<RawImage> IconImg, storeAd;
  /// Gets an instance of `imgAdsPrefab`, a raw image with an aspect fitter, for each image.
  Handle<Object> contentImg;
  Prefab imgAdsPrefab;
  /// Carries the box that `changeBtn` colours.
  Handle<Object> btnObj;

  /// Shows the advertisement. None hides the view's content.
  void goNow(std::shared_ptr<NativeAd> nddd);
  void changeBtn(Color color);

 private:
  void Start() override { StartRoutine(getCam()); }
  void Update() override;
  Routine getCam();

  void FillText(const Handle<Text>& label, const std::string& text, NativeAd::Part part, bool& done);
  /// False for an advertisement without any picture.
  bool FillIcon();
  void FillImages();
  void Register(Object& shown, NativeAd::Part part, float depth);

  std::shared_ptr<NativeAd> nativeAd;
  bool titletxt = false, bodytxt = false, advtxt = false, calltxt = false;
  bool ici = false, storeadimg = false, pricetxt = false, imgpl = false;
};

/// Calls `goNow` of the view, if that still exists.
void HandToView(std::shared_ptr<NativeAd> ad, const Object* view);

}  // namespace velmix
