#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

// The covers that the category rows cache in the app data folder, each under the last segment of its link.
// A list may name thousands, and a server may change all its names at once, so the cache is pruned whenever
// a list arrives, and kept within its budget as covers are written. Only what the cache wrote is pruned: a
// record beside each cover says that it is one (`common/cached_files.h`).

namespace velmix {

/// What the cached covers may take of the disk. A cover takes up to 1 MB, and a screen shows a few.
inline constexpr std::uintmax_t kCoverCacheBytes = 64 << 20;

/// Removes from `folder` the cached covers whose names are not among `listed`, and then, while they take
/// more than `budget` bytes, those used least lately. Errors are ignored: the worst is a cover fetched anew.
/// Any thread.
void PruneCoverCache(const std::string& folder, const std::set<std::string, std::less<>>& listed,
                     std::uintmax_t budget = kCoverCacheBytes);

/// Caches the cover that came from `url` at `path`, once it has removed those used least lately while the
/// covers in that folder and this one would take more than `budget` bytes. Fails when another file holds the
/// name. Any thread.
Result<> StoreCover(const std::string& path, const std::string& url, ByteView jpeg,
                    std::uintmax_t budget = kCoverCacheBytes);

/// Marks a cached cover as used now, so that it is pruned last.
void NoteCoverUse(const std::string& path);

}  // namespace velmix
