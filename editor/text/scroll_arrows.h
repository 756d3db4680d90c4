#pragma once

#include "engine/scene/object.h"

namespace velmix {

/// Shows the arrow that points to the rest of a horizontal list, once the list is near one of its ends.
class scrollCheck final : public Component {
 public:
  Handle<Object> leftIMG;
  Handle<Object> rightIMG;

  /// Takes the list's normalised position.
  void contentRun(Vec2 position);

 private:
  void Start() override { contentRun({}); }
};

}  // namespace velmix
