#pragma once

#include <string_view>

namespace velmix {

/// The build indexes of the app's scenes.
enum SceneIndex {
  kStartScene = 0,
  kVideoScene = 1,
  kPhotoScene = 2,
  kSecondPhotoScene = 3,
  kUploadScene = 4
};

inline constexpr std::string_view kStartSceneName = "startScene";

}  // namespace velmix
