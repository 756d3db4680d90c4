#pragma once

#include "catalogue/categories/category_panel.h"
#include "engine/ui/button.h"

namespace velmix {

struct CategoryPage {
  CategoryPanel& panel;
  Object& topBar;
  Button& pickVideo;
  Button& pickPhoto;
};

/// The page named "Category": a picture under the tapped look, the grid of looks, and the ways to an editor.
/// It becomes the global `myPhotoPanel`.
CategoryPage AddCategoryPage(Object& parent, const CatalogueSettings& settings, TexturePtr samplePicture);

/// Makes the template the chosen one, whose look is on as soon as the panel or an editor has loaded it.
void PreselectTemplate(const Json& lutTemplate, Variables& globals);

}  // namespace velmix
