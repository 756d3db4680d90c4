#pragma once

#include "catalogue/categories/category_list.h"

// The sections of the home list, from top to bottom. Each adds itself to the list's column.

namespace velmix {

/// Four cards that show `samplePicture` under the trending category's first looks. A tap opens that category.
FeaturedCategory& AddCarousel(Object& column, const TexturePtr& samplePicture);

/// One picture in four bands, each under a look of a category drawn at random. Its button is left unbound.
FeaturedCategory& AddShowcase(Object& column);

/// The list named "Categories", with the component that builds it.
void AddCategoryList(Object& column, const CatalogueSettings& settings);

/// Writes the category's templates into `subJson`, and opens the category panel on them.
void OpenFeaturedCategory(FeaturedCategory& featured);

}  // namespace velmix
