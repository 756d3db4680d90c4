#pragma once

#include "catalogue/formats/list.h"
#include "catalogue/looks/downloads.h"
#include "engine/base/signal.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace velmix {

/// What the items of the template grid and of the editor's strip share: each fetches the thumbnail and the
/// look of one template. The button on its object is enabled once the look is there.
///
/// A category may hold hundreds of looks, each up to 12 MB decoded, so an item keeps its look as the file it
/// came in, and decodes it only when it is put on. Of a list's items, only the one put on last and the own
/// look hold theirs decoded.
class TemplateItem : public Component {
 public:
  explicit TemplateItem(const CatalogueSettings& settings) : settings_(settings) {}

  /// The side to which a thumbnail is scaled down: a tile's, on the densest display.
  static constexpr int kThumbnailSide = 320;

  Handle<RawImage> thumbTemp;
  Handle<Text> mText;
  /// The look, decoded. Null until it has arrived, and while another item of the list was put on last.
  TexturePtr myTex;
  /// The thumbnail of the own look, whose name is also its label.
  TexturePtr ownLutImg;

  /// The loading has ended, with or without a look.
  Signal<> loadEnded;

  /// Null until the loading has begun.
  const JsonNode& lutTemplate() const { return template_; }
  bool isOwnLook() const;
  /// The look has arrived, and can be put on.
  bool hasLook() const { return myTex || lookFile_.bytes; }
  /// Decodes the look into `myTex` unless it is there, and takes those of the other items of the list out
  /// of memory. Null if there is no look.
  const TexturePtr& PutOn();

  /// Asks the ad manager, if there is one, for an interstitial.
  void showPopup();

 protected:
  Routine Load(JsonNode lutTemplate);
  void SetInteractable(bool interactable);

 private:
  void Decode();

  const CatalogueSettings& settings_;
  JsonNode template_;
  LookFile lookFile_;
};

}  // namespace velmix
