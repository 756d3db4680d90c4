/*
 * Keeps a folder's cached covers within a byte budget, and gives each cover link a file name of
 * its own. Pruning and storing go the same way: `CoversIn` gathers the covers and drops unwanted
 * ones, then `KeepWithin` removes the oldest. Age is the file's modification time, which
 * `LoadCachedCover` renews through `NoteCoverUse` after a successful load. `CoverPaths` only works
 * out names, and its results supply the names that `PruneCoverCache` is to keep.
 */
#include "catalogue/categories/cover_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "catalogue/formats/links.h"
#include "catalogue/request/catalogue_request.h"
#include "common/cached_files.h"
#include "common/working_files.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

struct Cover {
  std::string path;
  std::uintmax_t bytes;
  fs::file_time_type used;
};

/// The covers in `folder` that `keeps` accepts; the others are removed. A record whose cover is not there
/// may be that of a cover being written.
template <typename Keeps>
std::vector<Cover> CoversIn(const std::string& folder, const Keeps& keeps) {
  std::vector<Cover> covers;
  for (const std::string& name : CachedNames(folder, CacheKind::kCover)) {
    const std::string path = (fs::path(folder) / name).string();
    std::error_code sized, dated;
    const std::uintmax_t bytes = fs::file_size(path, sized);
    const fs::file_time_type used = fs::last_write_time(path, dated);
    if (!keeps(name)) {
      RemoveCachedFile(path);
    } else if (!sized && !dated) {
      covers.push_back({path, bytes, used});
    }
  }
  return covers;
}

// Goes from the most to the least recently used and adds up sizes. With a budget of 64 and sizes
// 30, 30 and 10, the totals are 30, 60 and 70, so the third goes. The total keeps growing past a
// removed cover, so every later one that isn't empty goes too, however small.
void KeepWithin(std::vector<Cover> covers, std::uintmax_t budget) {
  std::ranges::sort(covers, std::greater{}, &Cover::used);
  std::uintmax_t total = 0;
  for (const Cover& cover : covers) {
    total += cover.bytes;
    if (total > budget) RemoveCachedFile(cover.path);
  }
}

}  // namespace

void PruneCoverCache(const std::string& folder, const std::set<std::string, std::less<>>& listed,
                     std::uintmax_t budget) {
  KeepWithin(CoversIn(folder, [&](const std::string& name) { return listed.contains(name); }), budget);
}

Result<> StoreCover(const std::string& path, const std::string& url, ByteView jpeg, std::uintmax_t budget) {
  // Room is made first, and one cover at a time, so that the covers never take more than the budget, not
  // even while several come at once.
  static std::mutex storing;
  const std::scoped_lock one(storing);
  KeepWithin(CoversIn(fs::path(path).parent_path().string(), [](const std::string&) { return true; }),
             budget - std::min<std::uintmax_t>(budget, jpeg.size()));
  return WriteCachedFile(path, CacheKind::kCover, url, jpeg);
}

// Sets the modification time, which `CoversIn` reads back as `used`. A failure only leaves the
// cover looking older than it is.
void NoteCoverUse(const std::string& path) {
  std::error_code ignored;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

std::map<std::string, std::string, std::less<>> CoverPaths(const Folders& folders,
                                                           std::string_view catalogueHost,
                                                           const std::vector<std::string>& links) {
  // The set merges a link that the list repeats, so only different links with the same last
  // segment count as a clash. Both containers are sorted, so the names don't depend on the order
  // of the list.
  std::map<std::string, std::set<std::string>, std::less<>> linksOfName;
  for (const std::string& link : links) {
    if (const auto path = CachePath(folders, link)) linksOfName[std::string(LastSegment(*path))].insert(link);
  }
  std::map<std::string, std::string, std::less<>> paths;
  std::set<std::string, std::less<>> taken;
  for (const auto& [name, named] : linksOfName) {
    if (named.size() == 1) {
      paths.emplace(*named.begin(), DataPath(folders, name));
      taken.insert(name);
    }
  }
  // A list may also name a cover as one of these would be named, so a name that is taken is made again.
  constexpr std::size_t kLongestStem = 150;
  for (const auto& [name, named] : linksOfName) {
    if (named.size() == 1) continue;
    const std::size_t dot = name.rfind('.');
    // Without a dot, `dot` is the largest value there is, so the stem is the name's first 150
    // characters at most and the extension is empty.
    const std::string_view stem = std::string_view(name).substr(0, std::min(dot, kLongestStem));
    const std::string_view extension = dot == std::string::npos ? "" : std::string_view(name).substr(dot);
    for (const std::string& link : named) {
      std::string address = std::string(catalogueHost) + link;
      std::string own;
      do {
        own = fmt::format("{}-{:.12}{}", stem, Md5Sum(address), extension);
        // Matters only if the name was taken: the longer address gives another digest on the next
        // round.
        address += "#";
      } while (taken.contains(own));
      if (!IsFreeCacheName(own)) continue;  // too long with its extension: it is not cached
      taken.insert(own);
      paths.emplace(link, DataPath(folders, own));
    }
  }
  return paths;
}

Task<Result<TexturePtr>> LoadCachedCover(Engine& engine, std::string path, std::string url, int maxSide,
                                         SizeCheck check) {
  // `path` is copied into the job, not moved, because the steps after the wait still need it.
  auto loading = engine.InBackground(
      [&codec = engine.imageCodec(), path, url, maxSide,
       check = std::move(check)](std::stop_token stop) -> Result<Bitmap> {
        const auto file = ReadCachedFile(path, CacheKind::kCover, url);
        if (!file) return file.error();
        return DecodeIf(codec, *file, check, maxSide, std::move(stop));
      },
      Engine::Lane::kServer);
  auto cover = co_await loading;
  if (!cover) co_return Error{path + ": " + cover.error().message};
  // Reached only by a cover that was read and decoded, so a failed load doesn't make a file look
  // recently used.
  NoteCoverUse(path);
  const std::string_view name = LastSegment(path);
  // The texture is named after the file without its extension: "sea.jpg" gives "sea".
  co_return MakeTexture(std::move(*cover), std::string(name.substr(0, name.rfind('.'))));
}

}  // namespace velmix
