/*
 * Shows the looks of one category in a row of pictures and lets a tap publish its templates. Load
 * clears category_ before its first download and sets it after the last one, so Choose and
 * lutTemplate find no category while a load is under way.
 */
#include "catalogue/categories/featured_category.h"

#include <nlohmann/json.hpp>

#include "catalogue/looks/chosen_templates.h"
#include "catalogue/looks/downloads.h"
#include "common/lut_material.h"

namespace velmix {

const Json& FeaturedCategory::lutTemplate(std::size_t j) const {
  static const Json none;
  return category_ ? Element(Member(*category_, "ListTemplate"), j) : none;
}

void FeaturedCategory::Choose() {
  if (category_) ChooseTemplatesOf(*category_, globals());
}

Routine FeaturedCategory::Load(JsonNode category, std::string catalogueHost, float contribution) {
  button->interactable = false;
  category_ = nullptr;
  std::span<const Json> templates;
  if (category) templates = Elements(Member(*category, "ListTemplate"));

  bool showsALook = false;
  for (std::size_t j = 0; j < std::min(slots.size(), templates.size()); ++j) {
    const auto look = co_await FetchLook(engine(), catalogueHost, ReadText(templates[j], "LinkJsonUrl"));
    // A look that fails leaves its slot alone instead of moving later ones up, so slot j still
    // matches lutTemplate(j).
    if (!look) continue;
    slots[j]->material = MakeLutMaterial(*look, contribution);
    slots[j]->color = kWhite;
    showsALook = true;
  }
  if (showsALook) category_ = category;
  button->interactable = showsALook;
  loadEnded.Emit();
}

}  // namespace velmix
