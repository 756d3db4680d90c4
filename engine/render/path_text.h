#pragma once

#include <string_view>

#include "engine/render/draw_list.h"

namespace velmix {

/// Reads a drawing: capital letters, each followed by its numbers, all absolute and set apart by blanks.
///
///     M x y    L x y    H x    V y    C x1 y1 x2 y2 x y    Z    as in SVG; L may be left out after M
///     O x y r               a circle
///     R x y w h r           a rounded rectangle
///     A x y r from to       an arc about a centre, in degrees clockwise from three o'clock
///
/// The texts are the program's own, so a mistake in one throws.
Path ParsePath(std::string_view text);

/// Begins a new stroke.
void AppendArc(Path& path, Vec2 centre, float radius, float fromDegrees, float toDegrees);

}  // namespace velmix
