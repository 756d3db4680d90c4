#include "catalogue/categories/cover_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/working_files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// The app writes its covers as JPEG, whatever their names say, and keeps no other JPEG file there.
bool IsJpeg(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char start[3] = {};
  return file.read(start, sizeof start) && start[0] == '\xFF' && start[1] == '\xD8' && start[2] == '\xFF';
}

struct Cover {
  fs::path path;
  std::uintmax_t bytes;
  fs::file_time_type used;
};

}  // namespace

void PruneCoverCache(const std::string& folder, const std::set<std::string, std::less<>>& listed,
                     std::uintmax_t budget) {
  std::error_code error, ignored;
  std::vector<Cover> kept;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!entry->is_regular_file(ignored) || !IsFreeCacheName(name) || !IsJpeg(entry->path())) continue;
    if (!listed.contains(name)) {
      fs::remove(entry->path(), ignored);
    } else {
      kept.push_back({entry->path(), entry->file_size(ignored), entry->last_write_time(ignored)});
    }
  }
  std::ranges::sort(kept, std::greater{}, &Cover::used);
  std::uintmax_t total = 0;
  for (const Cover& cover : kept) {
    total += cover.bytes;
    if (total > budget) fs::remove(cover.path, ignored);
  }
}

void NoteCoverUse(const std::string& path) {
  std::error_code ignored;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

}  // namespace velmix
