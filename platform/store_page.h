#pragma once

#include <string>

#include "platform/url_opener.h"

namespace velmix {

/// This app's page in the store. Main thread only.
class StorePage {
 public:
  /// An empty `storeUrl` means that there is no store.
  StorePage(UrlOpener& opener, const std::string& storeUrl, const std::string& identifier);

  /// Without a page, no control should lead to one.
  bool exists() const { return !url_.empty(); }

  /// Does nothing if there is no page.
  void Open() const;

 private:
  UrlOpener& opener_;
  std::string url_;
};

}  // namespace velmix
