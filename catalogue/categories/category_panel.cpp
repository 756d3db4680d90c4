/*
 * Puts one category's content into the panel's images, texts and grid while the panel is hidden,
 * then shows it. `Sharpen` may follow `Open` to swap in a larger cover.
 */
#include "catalogue/categories/category_panel.h"

#include "catalogue/categories/cover_cache.h"
#include "catalogue/looks/downloads.h"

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

Routine CategoryPanel::Sharpen(std::string path, std::string url) {
  const TexturePtr small = picture->texture;
  const auto large = co_await LoadCachedCover(engine(), std::move(path), std::move(url), kLargestThumbnail,
                                              FitsPlace(kLargestThumbnail));
  // The texture from before the load tells whether the panel still shows the same content: if
  // `Fill` has put another one there meanwhile, the late cover is dropped.
  if (!large || picture->texture != small) co_return;
  picture->Show(*large);
  original->Show(*large);
}

}  // namespace velmix
