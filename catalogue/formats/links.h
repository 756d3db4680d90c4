#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/host.h"

// The links in catalogue lists are paths on the content server. They come from outside, so they are turned
// into addresses and file names here and nowhere else.

namespace velmix {

/// `catalogueHost` followed by the link. Fails for a link that does not begin with "/": appended to the host,
/// it could name another one.
Result<std::string> CatalogueUrl(std::string_view catalogueHost, std::string_view link);

/// Where the linked file is cached: its last segment and `suffix`, in the app data folder. None if that
/// segment is no fit name, or the file would take the place of one of the app's own.
std::optional<std::string> CachePath(const Folders& folders, std::string_view link,
                                     std::string_view suffix = {});

/// The path of the look that the user has imported, which is also the `LinkJsonUrl` of its template.
std::string OwnLookPath(const Folders& folders);

}  // namespace velmix
