#include "catalogue/looks/template_item.h"

#include "ads/ad_manager.h"
#include "catalogue/formats/links.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/ui/button.h"

namespace velmix {

bool TemplateItem::isOwnLook() const {
  return template_ && ReadText(*template_, "LinkJsonUrl") == OwnLookPath(engine().folders());
}

void TemplateItem::showPopup() {
  if (auto* ads = engine().Find<adsMMM>()) ads->showPopupr(true);
}

Routine TemplateItem::Load(JsonNode lutTemplate) {
  template_ = lutTemplate;
  if (isOwnLook()) {
    thumbTemp->Show(ownLutImg);
    if (ownLutImg) mText->text = ownLutImg->name;
  } else {
    // A look without its thumbnail still has a name, and can still be used.
    const std::string link = ReadText(*lutTemplate, "LinkThumbnail");
    mText->text = LabelOf(link);
    const auto thumbnail = co_await FetchThumbnail(engine(), settings_.catalogueHost, link, kThumbnailSide);
    if (thumbnail) thumbTemp->Show(*thumbnail);
  }

  auto look =
      co_await FetchLookFile(engine(), settings_.catalogueHost, ReadText(*lutTemplate, "LinkJsonUrl"));
  if (look) {
    lookFile_ = std::move(*look);
    if (isOwnLook()) Decode();  // its tile shows it
    SetInteractable(true);
  }
  loadEnded.Emit();
}

void TemplateItem::Decode() {
  if (myTex || !lookFile_.bytes) return;
  // The file was decoded once when it came, so this takes as long again and no more.
  auto look = DecodeLook(engine().imageCodec(), lookFile_);
  if (look) {
    myTex = *look;
  } else {
    Log(look.error());
  }
}

const TexturePtr& TemplateItem::PutOn() {
  Decode();
  for (const auto& sibling : object().parent()->children()) {
    auto* other = sibling->Get<TemplateItem>();
    if (other && other != this && other->lookFile_.bytes && !other->isOwnLook()) other->myTex = nullptr;
  }
  return myTex;
}

void TemplateItem::SetInteractable(bool interactable) {
  if (auto* button = object().Get<Button>()) button->interactable = interactable;
}

}  // namespace velmix
