/*
 * Maps request paths to files below one root. Lists go through a fixed table and `FindList`; other
 * paths go through `FindFile`, which turns away what resolves into the lists' folder. Both end in
 * `Find`, which resolves links first and compares with the root afterwards, so it relies on `Open`
 * having resolved the root the same way.
 */
#include "server/http/catalogue_folder.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/catalogue_settings.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

constexpr auto kLists = std::to_array<Pair>({{kCategoryListPath, "/lists/categories.json"},
                                             {kFontListPath, "/lists/fonts.json"},
                                             {kMusicListPath, "/lists/music.json"}});

constexpr auto kMimeTypes = std::to_array<Pair>({{".json", "application/json"},
                                                 {".png", "image/png"},
                                                 {".jpg", "image/jpeg"},
                                                 {".gif", "image/gif"},
                                                 {".mp3", "audio/mpeg"},
                                                 {".zip", "application/zip"},
                                                 {".cube", "text/plain"}});

std::string_view MimeType(std::string_view path) {
  const auto* known =
      std::ranges::find_if(kMimeTypes, [&](const Pair& type) { return path.ends_with(type.first); });
  return known == kMimeTypes.end() ? "application/octet-stream" : known->second;
}

/// Empty if there is nothing at the path.
std::string RealPath(const std::string& path) {
  // With an error code, a missing path gives an empty result instead of an exception.
  std::error_code ignored;
  return std::filesystem::canonical(path, ignored).string();
}

}  // namespace

Result<CatalogueFolder> CatalogueFolder::Open(const std::string& folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored))
    return Error{"There is no catalogue folder at " + folder};
  return CatalogueFolder(RealPath(folder));
}

bool CatalogueFolder::IsList(std::string_view requestPath) {
  return std::ranges::find(kLists, requestPath, &Pair::first) != kLists.end();
}

std::optional<CatalogueFolder::File> CatalogueFolder::FindList(std::string_view requestPath) const {
  const auto* list = std::ranges::find(kLists, requestPath, &Pair::first);
  return list == kLists.end() ? std::nullopt : Find(list->second);
}

std::optional<CatalogueFolder::File> CatalogueFolder::FindFile(std::string_view requestPath) const {
  // "/." covers ".." as well as hidden names. The length of 1 is needed because a view made from
  // the literal alone would end before its null character.
  if (!requestPath.starts_with('/') || Contains(requestPath, "/.") || Contains(requestPath, {"\0", 1}))
    return {};
  auto file = Find(requestPath);
  // Compared without case, for file systems that ignore it.
  if (file && ToLower(file->path).starts_with(ToLower(root_) + "/lists/")) return {};
  return file;
}

std::optional<CatalogueFolder::File> CatalogueFolder::Find(std::string_view path) const {
  std::string real = RealPath(root_ + std::string(path));
  // The slash keeps a neighbour out: with the root /data, the path /database/a.png starts with the
  // root but not with /data/. The empty path of a missing file fails here too.
  if (!real.starts_with(root_ + "/") || !FileExists(real)) return {};
  // The type follows the name asked for, not the file a link leads to.
  return File{std::move(real), MimeType(path)};
}

}  // namespace velmix
