#include "catalogue/categories/cover_cache.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "common/cached_files.h"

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

void NoteCoverUse(const std::string& path) {
  std::error_code ignored;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

}  // namespace velmix
