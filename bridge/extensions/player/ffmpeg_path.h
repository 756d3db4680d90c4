#pragma once

#include <string>

#include "engine/host.h"

namespace velmix {

struct FfmpegPath {
  enum class DefaultPath { NONE, STREAMING_ASSETS_PATH, PERSISTENT_DATA_PATH, TEMPORARY_CACHE_PATH };

  /// `path` under the chosen folder, unless it is rooted already.
  static std::string PathWithDefault(const Folders& folders, DefaultPath defaultPath,
                                     const std::string& path);
};

}  // namespace velmix
