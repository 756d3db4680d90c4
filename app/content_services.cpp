/*
 * Wires the app's services around one content server. The bundled server is started when the
 * settings name no catalogue; its settings, or the named ones, give the host that the documents
 * are read from, and messaging, configuration and updates are built on those documents. Members
 * are constructed in the order of their declaration, so an initializer may use just those declared
 * before it.
 */
#include "app/content_services.h"

#include "app/services.h"
#include "common/settings.h"
#include "desktop/system/locations.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/host.h"

namespace velmix {
namespace {

// A failed start is logged and returned as null, on which the constructor falls back to default
// `CatalogueSettings` instead of giving up.
std::unique_ptr<ContentServer> StartBundledServer() {
  auto server = ContentServer::Start(ContentServer::OnLoopback(InstalledDataFolder() + "/catalogue"));
  if (server) return std::move(*server);
  LogError(server.error().message);
  return nullptr;
}

}  // namespace

ContentServices::ContentServices(Engine& engine, const Host& host, const Settings& settings,
                                 UrlOpener& opener)
    : bundledServer_(settings.catalogue ? nullptr : StartBundledServer()),
      catalogue_(bundledServer_ ? bundledServer_->settings()
                                : settings.catalogue.value_or(CatalogueSettings())),
      documents_(engine, catalogue_.catalogueHost),
      storePage_(opener, settings.storeUrl, host.identifier),
      dependencies_(host.folders.appData),
      analytics_(host.folders.appData, *host.clock),
      crashReports_(host.folders.appData),
      updates_(documents_, ParseInteger(kVersionCode).value(), opener, storePage_) {}

}  // namespace velmix
