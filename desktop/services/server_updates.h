#pragma once

#include "desktop/services/service_documents.h"
#include "platform/app_updates.h"

namespace velmix {

class StorePage;
class UrlOpener;

/// Learns of a newer version from the content server's "update.json". To update is to open the web page that
/// it names, or else the store page: nothing is downloaded or run. With neither page, no update is on offer.
class ServerUpdates final : public AppUpdates {
 public:
  ServerUpdates(ServiceDocuments documents, std::int64_t versionCode, UrlOpener& opener,
                const StorePage& storePage)
      : documents_(std::move(documents)), versionCode_(versionCode), opener_(opener), storePage_(storePage) {}

  Task<Result<AppUpdateInfo>> GetAppUpdateInfo() override;
  Future<Result<>> StartImmediateUpdate(const AppUpdateInfo& info, Options options) override;

 private:
  ServiceDocuments documents_;
  std::int64_t versionCode_;
  UrlOpener& opener_;
  const StorePage& storePage_;
};

}  // namespace velmix
