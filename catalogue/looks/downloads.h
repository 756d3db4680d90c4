#pragma once

#include <string>

#include "engine/base/result.h"
#include "engine/image/texture.h"
#include "engine/scene/routine.h"

// The pictures that catalogue lists link to. Failures are logged here.

namespace velmix {

class Engine;

/// A larger thumbnail is scaled down to this, so that a server can't fill the memory with a list of them.
inline constexpr int kLargestThumbnail = 1280;

Task<Result<TexturePtr>> FetchThumbnail(Engine& engine, std::string catalogueHost, std::string link);

/// A template's strip: from the server, or from the disk if `link` is the own look's path. Fails for a
/// picture that is not a strip.
Task<Result<TexturePtr>> FetchLook(Engine& engine, std::string catalogueHost, std::string link);

/// What the user calls the linked picture: "/thumbs/Teal-and_Orange.jpg" is "Teal and Orange".
std::string LabelOf(std::string_view link);

}  // namespace velmix
