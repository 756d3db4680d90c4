#include "common/cached_files.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/io/files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

constexpr auto kKinds = std::to_array({CacheKind::kCover, CacheKind::kCube, CacheKind::kFonts});

std::string RecordFolder(const fs::path& folder, CacheKind kind) {
  constexpr auto kFolders = std::to_array<std::string_view>({"covers", "cubes", "fonts"});
  return (folder / ".cached" / kFolders[static_cast<std::size_t>(kind)]).string();
}

std::string RecordOf(const std::string& path, CacheKind kind) {
  const fs::path file(path);
  return RecordFolder(file.parent_path(), kind) + "/" + file.filename().string();
}

/// Writes of one name must not interleave, or a file could end with another's record.
std::mutex& Writing() {
  static auto* mutex = new std::mutex;  // never destroyed: a cover may still be cached while the process ends
  return *mutex;
}

/// The kind that wrote the file at `path`; none for a file that no fetch wrote, or that is gone.
std::optional<CacheKind> CachedKindOf(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  for (const CacheKind kind : kKinds) {
    if (FileExists(RecordOf(path, kind))) return kind;
  }
  return std::nullopt;
}

}  // namespace

bool IsCachedFrom(const std::string& path, CacheKind kind, std::string_view url) {
  if (url.empty() || !FileExists(path)) return false;
  const auto record = ReadFile(RecordOf(path, kind), 4096);
  return record && AsText(*record) == url;
}

Result<> WriteCachedFile(const std::string& path, CacheKind kind, std::string_view url, ByteView content) {
  const std::lock_guard lock(Writing());
  const auto holder = CachedKindOf(path);
  const bool free = !FileExists(path) || holder == kind || holder == CacheKind::kCover ||
                    (!holder && kind != CacheKind::kCover);
  if (!free) return Error{"\"" + path + "\" is taken by another file"};

  // While the file changes, its record names no address, so that nothing takes it for either.
  for (const CacheKind other : kKinds) {
    if (other != kind) RemoveFile(RecordOf(path, other));
  }
  const std::string record = RecordOf(path, kind);
  if (auto cleared = WriteFile(record, {}); !cleared) return cleared;
  if (auto written = WriteFile(path, content); !written) return written;
  return WriteFile(record, AsBytes(url));
}

void RemoveCachedFile(const std::string& path) {
  const std::lock_guard lock(Writing());
  RemoveFile(path);
  const fs::path folder = fs::path(path).parent_path();
  std::error_code full;  // the folders go only once they are empty
  for (const CacheKind kind : kKinds) {
    RemoveFile(RecordOf(path, kind));
    fs::remove(RecordFolder(folder, kind), full);
  }
  fs::remove(folder / ".cached", full);
}

std::vector<std::string> CachedNames(const std::string& folder, CacheKind kind) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(RecordFolder(folder, kind), error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  return names;
}

}  // namespace velmix
