#pragma once

#include "engine/graph/variables.h"
#include "engine/ui/raw_image.h"

namespace velmix {

/// In the graph of the object that holds a wheel's handle: the colour picked.
inline constexpr Key<Color> kPickedColor{"cc"};

/// The handle of a colour wheel, anchored at the middle of its parent, which is the wheel's middle too. After
/// each pick it sends "y" to its parent's graph.
class dragColor final : public Component {
 public:
  /// How far from the wheel's middle a drag counts, in the screen's points.
  float offsetVal = 0.55f;
  Handle<RawImage> mImg;
  Color mColor;

  /// `position` is the pointer's, on the screen.
  void getColorNow(Vec2 position);
};

/// Hue round the middle, clockwise from red at three o'clock, and saturation from white in the middle
/// outwards. It is opaque into the corners, so that no pick at the rim is see-through: show it under a round
/// mask.
TexturePtr MakeColorWheel(int side);

/// Where that wheel has the colour's hue and saturation, from its middle, as a fraction of its radius.
Vec2 PlaceOnColorWheel(Color color);

}  // namespace velmix
