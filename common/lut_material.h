#pragma once

#include "engine/color/material.h"

namespace velmix {

/// A `LUT material` that reads strips as the catalogue and the import store them, with green from the top.
/// To switch looks later, set its `_LutTex`; nothing else is needed.
MaterialPtr MakeLutMaterial(TexturePtr strip = nullptr, float contribution = 1);

/// The look that leaves every pixel as it is, whatever the strength. It costs nothing to apply.
TexturePtr MakeNeutralLut();

/// The strip shape test: there is a texture, and its height is the whole part of its width's square root.
bool HasStripShape(const TexturePtr& texture);

}  // namespace velmix
