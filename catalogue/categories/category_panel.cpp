#include "catalogue/categories/category_panel.h"

namespace velmix {

void CategoryPanel::Fill(const Content& content) {
  object().SetActive(false);
  const TexturePtr& shown = content.thumbnail ? content.thumbnail : samplePicture;
  picture->Show(shown);
  original->Show(shown);
  Handle(picture->object().Get<lookUI>())->mNode = content.templates;
  description->text = "<size=40><color=#3FDAC3>" + content.name + "</color></size>\n" + content.description;
  title->text = content.name;
  filled.Emit();
}

void CategoryPanel::Open(const Content& content) {
  Fill(content);
  object().SetActive(true);
}

}  // namespace velmix
