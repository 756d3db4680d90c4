#pragma once

#include <string>
#include <string_view>

#include "engine/host.h"

namespace velmix {

/// The gallery album that results are saved into.
inline constexpr std::string_view kAlbumName = "Velmix";

/// Where the exported videos lie, without a trailing "/".
inline std::string VideoAlbumFolder(const Folders& folders) {
  return folders.storageRoot + "/DCIM/" + std::string(kAlbumName);
}

}  // namespace velmix
