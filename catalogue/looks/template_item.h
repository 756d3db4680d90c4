#pragma once

#include "catalogue/formats/list.h"
#include "engine/base/signal.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace velmix {

/// What the items of the template grid and of the editor's strip share: each fetches the thumbnail and the
/// look of one template. The button on its object is enabled once the look is there.
class TemplateItem : public Component {
 public:
  explicit TemplateItem(const CatalogueSettings& settings) : settings_(settings) {}

  Handle<RawImage> thumbTemp;
  Handle<Text> mText;
  /// The look. Null until it has arrived.
  TexturePtr myTex;
  /// The thumbnail of the own look, whose name is also its label.
  TexturePtr ownLutImg;

  /// The loading has ended, with or without a look.
  Signal<> loadEnded;

  /// Null until the loading has begun.
  const JsonNode& lutTemplate() const { return template_; }
  bool isOwnLook() const;

  /// Asks the ad manager, if there is one, for an interstitial.
  void showPopup();

 protected:
  Routine Load(JsonNode lutTemplate);
  void SetInteractable(bool interactable);

 private:
  const CatalogueSettings& settings_;
  JsonNode template_;
};

}  // namespace velmix
