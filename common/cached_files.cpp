#include "common/cached_files.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/partial_files.h"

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

/// Whether the records of `kind` beside the files of `folder` are there, in folders of the cache's own. What
/// lies behind a link in their place is somebody else's.
bool HasRecordFolder(const fs::path& folder, CacheKind kind) {
  return IsOwnFolder((folder / ".cached").string()) && IsOwnFolder(RecordFolder(folder, kind));
}

/// A record is a file of its own, in a folder of the cache's own.
bool HasRecord(const std::string& path, CacheKind kind) {
  return HasRecordFolder(fs::path(path).parent_path(), kind) && IsOwnFile(RecordOf(path, kind));
}

/// The kind that wrote the file at `path`; none for a file that no fetch wrote, or that is gone.
std::optional<CacheKind> CachedKindOf(const std::string& path) {
  if (!IsOwnFile(path)) return std::nullopt;
  for (const CacheKind kind : kKinds) {
    if (HasRecord(path, kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace

bool IsCachedFrom(const std::string& path, CacheKind kind, std::string_view url) {
  if (url.empty() || !IsOwnFile(path) || !HasRecord(path, kind)) return false;
  const auto record = ReadFile(RecordOf(path, kind), 4096);
  return record && AsText(*record) == url;
}

Result<Bytes> ReadCachedFile(const std::string& path, CacheKind kind, std::string_view url,
                             std::size_t maxBytes) {
  const Error missing{"\"" + path + "\" holds no file from " + std::string(url)};
  // No write of the cache comes between the check and the read.
  const std::lock_guard lock(Writing());
  if (!IsCachedFrom(path, kind, url)) return missing;
  return ReadFile(path, maxBytes);
}

Result<> WriteCachedFile(const std::string& path, CacheKind kind, std::string_view url, ByteView content) {
  const std::lock_guard lock(Writing());
  // A link, a folder or a pipe of that name is somebody else's.
  const bool own = IsOwnFile(path);
  const auto holder = CachedKindOf(path);
  const bool free =
      own ? holder == kind || holder == CacheKind::kCover || (!holder && kind != CacheKind::kCover)
          : !AnythingAt(path);
  if (!free) return Error{"\"" + path + "\" is taken by another file"};

  const fs::path folder = fs::path(path).parent_path();
  for (const std::string& records : {(folder / ".cached").string(), RecordFolder(folder, kind)}) {
    if (auto made = MakeOwnFolder(records); !made) return made;
  }
  // While the file changes, its record names no address, so that nothing takes it for either.
  for (const CacheKind other : kKinds) {
    if (other != kind && HasRecordFolder(folder, other)) RemoveOwnFile(RecordOf(path, other));
  }
  const std::string record = RecordOf(path, kind);
  if (auto cleared = WriteFile(record, {}); !cleared) return cleared;
  if (auto written = WriteFile(path, content); !written) {
    RemoveOwnFile(record);
    return written;
  }
  return WriteFile(record, AsBytes(url));
}

void RemoveCachedFile(const std::string& path) {
  const std::lock_guard lock(Writing());
  RemoveOwnFile(path);
  const fs::path folder = fs::path(path).parent_path();
  std::error_code full;  // the folders go only once they are empty
  for (const CacheKind kind : kKinds) {
    if (!HasRecordFolder(folder, kind)) continue;
    RemoveOwnFile(RecordOf(path, kind));
    fs::remove(RecordFolder(folder, kind), full);
  }
  if (IsOwnFolder((folder / ".cached").string())) fs::remove(folder / ".cached", full);
}

std::vector<std::string> CachedNames(const std::string& folder, CacheKind kind) {
  std::vector<std::string> names;
  if (!HasRecordFolder(folder, kind)) return names;
  std::error_code error;
  for (fs::directory_iterator entry(RecordFolder(folder, kind), error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file() && !entry->is_symlink()) names.push_back(entry->path().filename().string());
  }
  return names;
}

void RemovePartialRecords(const std::string& folder) {
  for (const CacheKind kind : kKinds) {
    if (HasRecordFolder(folder, kind)) RemovePartialFiles(RecordFolder(folder, kind));
  }
}

}  // namespace velmix
