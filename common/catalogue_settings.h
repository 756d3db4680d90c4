#pragma once

#include <string>
#include <string_view>

namespace velmix {

inline constexpr std::string_view kMusicListPath = "/apimb/v1/audioActiveByType/";

/// Where the content server is, and how to sign a request to it. From the settings file, or else from the
/// bundled server. It outlives the engine.
struct CatalogueSettings {
  /// Scheme and host, without a trailing "/".
  std::string catalogueHost;

  /// Shared with the server, of 2 and of 11 characters. Never log or show them.
  std::string catalogueSeparator;
  std::string listServiceSeparator;

  std::string categoriesUrl;
  /// Empty if the server has no fonts.
  std::string fontsUrl;
  /// What the name of a look's ".cube" file is appended to. Empty if the server has none.
  std::string urlServer;

  std::string musicUrl() const { return catalogueHost + std::string(kMusicListPath); }
};

}  // namespace velmix
