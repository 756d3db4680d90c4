/*
 * Composes the store address once and passes it to the opener on request.
 */
#include "platform/store_page.h"

#include "engine/base/strings.h"

namespace velmix {

StorePage::StorePage(UrlOpener& opener, const std::string& storeUrl, const std::string& identifier)
    : opener_(opener) {
  // A query that has begun is continued: "s?a=1" and "x" give "s?a=1&id=x".
  if (!storeUrl.empty()) url_ = storeUrl + (Contains(storeUrl, "?") ? "&id=" : "?id=") + identifier;
}

void StorePage::Open() const {
  if (exists()) opener_.Open(url_);
}

}  // namespace velmix
