/*
 * Compares the server's version code with the running one, and opens a page when asked to update.
 * The info from the first step decides which page the second opens.
 */
#include "desktop/services/server_updates.h"

#include <nlohmann/json.hpp>

#include "platform/store_page.h"

namespace velmix {

Task<Result<AppUpdateInfo>> ServerUpdates::GetAppUpdateInfo() {
  auto document = co_await documents_.Get("update.json");
  if (!document) co_return document.error();

  AppUpdateInfo info;
  // A code that is absent or not an integer leaves the default in place.
  if (const auto& code = (*document)["versionCode"]; code.is_number_integer()) {
    info.availableVersionCode = code.get<std::int64_t>();
  }
  // Any other kind of address would let the server open a local file or start a program.
  if (const auto* url = (*document)["url"].get_ptr<const std::string*>();
      url && (url->starts_with("https://") || url->starts_with("http://"))) {
    info.url = *url;
  }
  // An equal code is no update.
  info.updateAvailable =
      info.availableVersionCode > versionCode_ && (!info.url.empty() || storePage_.exists());
  co_return info;
}

Future<Result<>> ServerUpdates::StartImmediateUpdate(const AppUpdateInfo& info, Options /*options*/) {
  if (info.url.empty()) {
    storePage_.Open();
  } else {
    opener_.Open(info.url);
  }
  Promise<Result<>> done;
  // Resolved before it is returned: success means that a page was asked for, not that anything was
  // updated.
  done.Resolve({});
  return done.future();
}

}  // namespace velmix
