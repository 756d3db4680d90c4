#pragma once

#include "catalogue/looks/template_item.h"
#include "engine/ui/button.h"

// How a look is shown in the category panel's grid and in the editors' strip.

namespace velmix {

/// The room that a tile's name takes under its picture.
inline constexpr float kLookCaptionHeight = 24;

inline constexpr char kOwnLookName[] = "Your look";

/// The picture on which looks are tried, scaled down to `maxSide` if that is above 0. Null if it is missing.
TexturePtr LoadSamplePicture(Engine& engine, int maxSide = 0);

/// Gives the item's object its picture, its name and its button, which is disabled until the look is there.
/// The own look has no thumbnail, and is shown on `samplePicture`.
Button& DressAsLookTile(TemplateItem& item, const TexturePtr& samplePicture);

/// Marks the tile as the chosen one, and takes the mark off its siblings.
void MarkLookTile(const TemplateItem& chosen);

/// Whether the item has its look, and is the template of the global `mID`.
bool IsPreselected(const TemplateItem& item);

}  // namespace velmix
