#pragma once

#include "engine/base/geometry.h"

namespace velmix {

/// The keys that mean something besides text.
enum class KeyCode { kEscape, kEnter, kBackspace, kDelete, kLeft, kRight, kUp, kDown, kHome, kEnd };

struct PointerEvent {
  /// In the screen's points, and in the coordinates of the object that receives the event.
  Vec2 position;
  Vec2 local;
  /// On the screen: since the last event, and since the press.
  Vec2 delta;
  Vec2 travel;
};

}  // namespace velmix
