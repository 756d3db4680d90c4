/*
 * Joins links to the host or to the data folder, and gives an error or nothing for a link that
 * does not qualify.
 */
#include "catalogue/formats/links.h"

#include <fmt/core.h>

#include "common/working_files.h"
#include "engine/io/files.h"

namespace velmix {

Result<std::string> CatalogueUrl(std::string_view catalogueHost, std::string_view link) {
  // The message quotes at most 200 characters, since the link may be of any length.
  if (!link.starts_with('/')) return Error{fmt::format("\"{:.200}\" is not a catalogue path", link)};
  return std::string(catalogueHost).append(link);
}

std::optional<std::string> CachePath(const Folders& folders, std::string_view link, std::string_view suffix) {
  const std::string_view segment = LastSegment(link);
  const std::string name = std::string(segment).append(suffix);
  // The suffix can change the verdict, so both the bare segment and the finished name must pass.
  if (!IsFreeCacheName(segment) || !IsFreeCacheName(name)) return std::nullopt;
  return DataPath(folders, name);
}

std::string OwnLookPath(const Folders& folders) { return DataPath(folders, working_file::kOwnLook); }

}  // namespace velmix
