#pragma once

#include "server/generator/looks/painting/canvas.h"

namespace velmix::painting {

void PaintSun(Canvas& canvas, Vec2 centre, float radius, Ink halo);
/// They fade out towards `horizon`.
void PaintStars(Canvas& canvas, int count, float horizon);
/// A heap of cloud that fills `box`, lit from the upper left.
void PaintCumulus(Canvas& canvas, Rect box, Ink lit, Ink shade);
/// A deck of thin cloud that recedes to `horizon`, with its lower edges lit. `amount` is from 0 to 1.
void PaintCloudDeck(Canvas& canvas, float horizon, float amount, const Paint& lit, const Paint& shade,
                    int seed);
/// A drifting bank of mist around the height `y`.
void PaintMist(Canvas& canvas, float y, float thickness, Ink ink);
void PaintBirds(Canvas& canvas, Rect box, int count, Ink ink);
/// A hot-air balloon whose gores take `stripes` in turn, lit from the left.
void PaintBalloon(Canvas& canvas, Vec2 centre, float radius, const std::vector<Ink>& stripes, Ink haze);

}  // namespace velmix::painting
