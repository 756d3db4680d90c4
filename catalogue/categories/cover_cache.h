#pragma once

#include <cstdint>
#include <set>
#include <string>

// The covers that the category rows cache in the app data folder, each under the last segment of its link.
// A list may name thousands, and a server may change all its names at once, so the cache is pruned whenever
// a list arrives.

namespace velmix {

/// What the cached covers may take of the disk. A cover takes up to 1 MB, and a screen shows a few.
inline constexpr std::uintmax_t kCoverCacheBytes = 64 << 20;

/// Removes from `folder` the cached covers whose names are not among `listed`, and then, while they take
/// more than `budget` bytes, those used least lately. A cached cover is a JPEG file that bears a name the
/// app leaves free for caches. Errors are ignored: the worst is a cover fetched anew. Any thread.
void PruneCoverCache(const std::string& folder, const std::set<std::string, std::less<>>& listed,
                     std::uintmax_t budget = kCoverCacheBytes);

/// Marks a cached cover as used now, so that it is pruned last.
void NoteCoverUse(const std::string& path);

}  // namespace velmix
