#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace velmix {

/// Where a content server is, and what it shares with the app. Paths begin with "/".
struct CatalogueSettings {
  /// Scheme and host, without a trailing "/".
  std::string catalogueHost;
  /// Secrets: never log or show them.
  std::string catalogueSeparator;
  std::string listServiceSeparator;
  std::string categoriesPath;
  /// Empty if the server has none. `cubesPath` also ends with "/".
  std::string fontsPath;
  std::string cubesPath;
};

/// What the user's "settings.toml" says. With the defaults nothing leaves the machine.
struct Settings {
  /// None: the bundled catalogue.
  std::optional<CatalogueSettings> catalogue;
  /// Empty: there is no store page.
  std::string storeUrl;
  bool adsEnabled = true;
};

/// An error names `path`, the line and what was expected there, and never quotes a value.
Result<Settings> ParseSettings(std::string_view text, const std::string& path);

/// The defaults if there is no such file.
Result<Settings> LoadSettings(const std::string& path);

}  // namespace velmix
