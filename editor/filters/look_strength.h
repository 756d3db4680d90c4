#pragma once

#include "engine/color/material.h"
#include "engine/scene/component.h"

namespace velmix {

/// Sits on the raw image that a look grades: starts it with a neutral look, and sets the look's strength.
class changeMaterial final : public Component {
 public:
  TexturePtr neutralTex;

  /// 0 leaves the picture as it is, 1 applies the whole look. It stays when the look changes.
  void changeVal(float val);

 private:
  void Start() override;
  Material& material() const;
};

}  // namespace velmix
