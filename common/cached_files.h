#pragma once

#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/io/files.h"

// What the app fetched from the catalogue and keeps in the app data folder: covers, `.cube` looks, the font
// bundle and its manifest. Each lies under the last segment of its link, and those names are no proof of what
// a file holds: two catalogues may give different files one name, and a cover may be named like the font
// bundle. So each cached file has a record beside it, in the hidden folder ".cached/KIND/" under the same
// name, that holds the address it came from. A file serves only that address, and only its own kind writes
// over it. The cache writes and removes only files of its own: it never follows a link, nor takes one, or a
// folder, for a file of its own. Safe to use from several threads at once.

namespace velmix {

/// Who fetched a cached file.
enum class CacheKind { kCover, kCube, kFonts };

/// Whether the file at `path` is there, and was fetched from `url` for `kind`.
bool IsCachedFrom(const std::string& path, CacheKind kind, std::string_view url);

/// The file at `path`, if it was fetched from `url` for `kind`: no write comes between the check and the
/// read.
Result<Bytes> ReadCachedFile(const std::string& path, CacheKind kind, std::string_view url,
                             std::size_t maxBytes = kLargestFileRead);

/// Writes what came from `url` to `path` and records where it came from. The file is whole or as it was.
/// Refuses, and leaves the file, when another kind holds the name: covers give way to the other kinds, and
/// never write over a file that no fetch wrote, such as an export or a font bundle of an older version.
Result<> WriteCachedFile(const std::string& path, CacheKind kind, std::string_view url, ByteView content);

/// Removes a cached file and its record. A link, a folder or anything else but a file of that name is left.
void RemoveCachedFile(const std::string& path);

/// The names of the files in `folder` that `kind` wrote.
std::vector<std::string> CachedNames(const std::string& folder, CacheKind kind);

/// Removes what a killed write of a record has left beside the files of `folder`. Call it at the start.
void RemovePartialRecords(const std::string& folder);

}  // namespace velmix
