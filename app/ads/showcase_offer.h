#pragma once

#include "catalogue/categories/featured_category.h"
#include "editor/picker/media_picker.h"

namespace velmix {

/// Lets a tap on a look of the showcase offer the rewarded advertisement, whose reward is a short way into an
/// editor with that one look. Nothing is locked: the offer leads to the whole category too.
void AddShowcaseOffer(Object& root, FeaturedCategory& showcase, pickVideo& picker);

}  // namespace velmix
