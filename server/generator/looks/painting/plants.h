#pragma once

#include "server/generator/looks/painting/canvas.h"

namespace velmix::painting {

Shape Pine(Vec2 foot, float height, Dice& dice);
/// The ground below `ground`, with pines of up to `height` on it.
void PaintPineWood(Canvas& canvas, const Skyline& ground, float bottom, float height, int count,
                   const Paint& paint);

/// A mass of small leaves, lit from the upper left. `greens` runs from 0, the deepest shade, to 1.
void PaintFoliage(Canvas& canvas, Vec2 centre, Vec2 radii, float leafSize, const Ramp& greens, Dice& dice);
/// A twig along the points, with pointed leaves that are folded along their ribs.
void PaintBough(Canvas& canvas, const Path& twig, float leafLength, const Ramp& greens, Dice& dice);
/// A palm or fern leaf along the points.
void PaintFrond(Canvas& canvas, const Path& rib, float width, const Ramp& greens, Dice& dice);
/// Blades that root in `roots`, and are taller the nearer they stand.
void PaintGrass(Canvas& canvas, Rect roots, float height, int count, const Ramp& greens, Dice& dice);
/// Five petals, seen a little from the side.
void PaintBlossom(Canvas& canvas, Vec2 centre, float radius, Ink heart, Ink throat, Ink petal, Dice& dice);

}  // namespace velmix::painting
