#pragma once

#include "engine/image/bitmap.h"

// The bundled pictures: ungraded, 1200 by 900 pixels, and the same in every build.

namespace velmix::painting {

/// The sample picture. It has all that a look is judged by: sky, foliage, skin, shadows and highlights.
Bitmap OrangeGrove();
Bitmap StudioPortrait();
Bitmap MountainLake();
Bitmap NorthernLights();
Bitmap Lighthouse();
Bitmap CityAtNight();
Bitmap MistyForest();
Bitmap PoppyHills();
Bitmap Dunes();

}  // namespace velmix::painting
