#pragma once

#include <QRect>

#include "engine/render/draw_list.h"

namespace velmix {

/// The pixels that a clip lets through, its corners aside.
QRect PixelsOf(const Clip& clip);

/// The pixels that the operation may change.
QRect Reach(const DrawOp& op);

/// The pixels in which the pictures of two lists may differ.
QRect Difference(const DrawList& before, const DrawList& after);

}  // namespace velmix
