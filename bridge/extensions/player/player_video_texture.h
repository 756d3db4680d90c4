#pragma once

#include "engine/image/texture.h"
#include "engine/scene/component.h"

namespace velmix {

/// Holds the texture that a player draws into and others show. A player makes one if the scene gave none.
class FfmpegPlayerVideoTexture final : public Component {
 public:
  TexturePtr VideoTexture;
};

}  // namespace velmix
