#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/catalogue_settings.h"
#include "engine/base/result.h"

namespace velmix {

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
