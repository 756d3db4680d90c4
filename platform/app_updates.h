#pragma once

#include <cstdint>
#include <string>

#include "engine/base/result.h"
#include "engine/scene/future.h"

namespace velmix {

struct AppUpdateInfo {
  bool updateAvailable = false;
  /// 0 if the store names none.
  std::int64_t availableVersionCode = 0;
  /// Where the new version is to be had. Empty for the app's store page.
  std::string url;
};

/// The store's in-app updates. Main thread only.
class AppUpdates {
 public:
  struct Options {
    bool allowAssetPackDeletion = false;
  };

  virtual ~AppUpdates() = default;

  virtual Task<Result<AppUpdateInfo>> GetAppUpdateInfo() = 0;

  /// Takes the user to the update at once. The result arrives when the store is done with it.
  virtual Future<Result<>> StartImmediateUpdate(const AppUpdateInfo& info, Options options) = 0;
};

}  // namespace velmix
