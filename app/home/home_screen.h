#pragma once

#include "app/theme/panels.h"
#include "catalogue/categories/category_list.h"

namespace velmix {

/// What the start scene wires up.
struct HomeScreen {
  /// The sections, one under the other.
  Object& column;
  FeaturedCategory& showcase;
  /// Fills the carousel and the showcase. It is disabled, to be started once "hot_trend" is known.
  getCategory& trending;
  Button& pickVideo;
  Button& pickPhoto;
  Button& importLook;
  Button& album;
  /// Picks a photo for the editor's second layout.
  Button& comparePhoto;
};

/// The list of trending looks, the showcase and the categories, which becomes the global `mainScrollView`,
/// over the bar of actions.
HomeScreen AddHomeScreen(Object& parent, const CatalogueSettings& settings, const TexturePtr& samplePicture);

}  // namespace velmix
