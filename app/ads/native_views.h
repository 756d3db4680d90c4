#pragma once

#include "engine/scene/object.h"

namespace velmix {

/// The mid view is a row, for the category list. The end view is a tile, for the grid and the strip of looks.
enum class NativeSlotKind { kMid, kEnd };

/// The template of a list item that hosts a native advertisement while it is in view. `placement` gives it
/// the size of the list's other items.
Prefab NativeSlotPrefab(NativeSlotKind kind, Placement placement = {});

inline constexpr float kNativeRowHeight = 96;

/// The templates of the views.
Object& AddNativeRow(Object& parent);
Object& AddNativeTile(Object& parent);

/// The small "Ad" that marks every advertisement.
Object& AddAdBadge(Object& parent, Placement placement = {});

}  // namespace velmix
