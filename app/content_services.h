#pragma once

#include <memory>

#include "ads/services/check_version.h"
#include "common/catalogue_settings.h"
#include "desktop/services/local_records.h"
#include "desktop/services/server_config.h"
#include "desktop/services/server_messaging.h"
#include "desktop/services/server_updates.h"
#include "platform/store_page.h"
#include "server/http/content_server.h"

namespace velmix {

struct Host;
struct Settings;

/// The content server that the settings name, or else the bundled one, and the app's services around it.
/// If the bundled server can't start, that is logged and the app goes on as with a server that is down.
class ContentServices {
 public:
  /// The engine need not have been made yet.
  ContentServices(Engine& engine, const Host& host, const Settings& settings, UrlOpener& opener);

  const CatalogueSettings& catalogue() const { return catalogue_; }
  const AppServices& appServices() const { return appServices_; }

 private:
  std::unique_ptr<ContentServer> bundledServer_;
  CatalogueSettings catalogue_;
  ServiceDocuments documents_;
  StorePage storePage_;
  RecordsFolder dependencies_;
  LocalAnalytics analytics_;
  LocalCrashReports crashReports_;
  ServerMessaging messaging_{documents_};
  ServerConfig remoteConfig_{documents_};
  ServerUpdates updates_;
  AppServices appServices_{dependencies_, analytics_, crashReports_, messaging_,
                           remoteConfig_, updates_,   storePage_};
};

}  // namespace velmix
