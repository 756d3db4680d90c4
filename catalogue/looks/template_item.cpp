#include "catalogue/looks/template_item.h"

#include "ads/ad_manager.h"
#include "catalogue/formats/links.h"
#include "catalogue/looks/downloads.h"
#include "engine/engine.h"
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
    const auto thumbnail = co_await FetchThumbnail(engine(), settings_.catalogueHost, link);
    if (thumbnail) thumbTemp->Show(*thumbnail);
  }

  const auto look =
      co_await FetchLook(engine(), settings_.catalogueHost, ReadText(*lutTemplate, "LinkJsonUrl"));
  if (look) {
    myTex = *look;
    SetInteractable(true);
  }
  loadEnded.Emit();
}

void TemplateItem::SetInteractable(bool interactable) {
  if (auto* button = object().Get<Button>()) button->interactable = interactable;
}

}  // namespace velmix
