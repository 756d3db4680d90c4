#pragma once

#include <string>
#include <vector>

#include "editor/text/animation.h"

namespace velmix {

struct AnimationPreset {
  std::string name;
  std::vector<AnimationSequence> sequences;
};

/// The animations that a title can have. All but the endless "Wave" take about a second, and leave the text
/// at rest.
const std::vector<AnimationPreset>& TitleAnimations();

}  // namespace velmix
