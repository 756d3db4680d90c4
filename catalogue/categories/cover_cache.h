#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/host.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/scene/routine.h"

// The covers that the category rows cache in the app data folder, each under the last segment of its link.
// A list may name thousands, and a server may change all its names at once, so the cache is pruned whenever
// a list arrives, and kept within its budget as covers are written. Only what the cache wrote is pruned: a
// record beside each cover says that it is one (`common/cached_files.h`).

namespace velmix {

class Engine;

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

/// Where the covers of one list are cached, by link: under the link's last segment, unless the links of two
/// addresses end in the same one, which would share a file. Those are named for their whole address: the
/// segment's stem, "-", 12 hexadecimal digits of the address's digest, and its extension. A link that gives
/// no fit name has none.
std::map<std::string, std::string, std::less<>> CoverPaths(const Folders& folders,
                                                           std::string_view catalogueHost,
                                                           const std::vector<std::string>& links);

/// The cover cached at `path` if it came from `url`, scaled down to `maxSide` and refused beyond `check`;
/// else an error, and the caller fetches it anew. What another address left there is never shown.
Task<Result<TexturePtr>> LoadCachedCover(Engine& engine, std::string path, std::string url, int maxSide,
                                         SizeCheck check);

}  // namespace velmix
