#pragma once

#include "server/generator/looks/painting/canvas.h"

namespace velmix::painting {

/// Rises and falls by about `height` around `y`. More octaves make it rougher.
Skyline Hills(float y, float height, float wavelength, int octaves, int seed);
/// Through points from left to right: as a curve, and as straight lines made craggy.
Skyline Slope(std::string_view points);
Skyline Crags(std::string_view points, float roughness);

struct Mountainside {
  Ink litRock, shadedRock, litSnow, shadedSnow;
  /// Snow lies above about this y.
  float snowLine;
  /// Laid over the rest.
  Paint haze;
};
/// Lit from the left, and painted down to `bottom`.
void PaintMountains(Canvas& canvas, const Skyline& ridge, float bottom, const Mountainside& side);

}  // namespace velmix::painting
