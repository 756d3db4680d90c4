#include "desktop/gallery/album.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/io/partial_files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// Gives `from` the name `to`, unless that is taken. Returns 0 or the error's number.
int Publish(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Network file systems lack that flag, but have hard links.
  if (errno == EINVAL && link(from.c_str(), to.c_str()) == 0) return 0;
  return errno;
}

}  // namespace

bool CanWriteIn(const std::string& folder) {
  std::error_code ignored;
  fs::path existing = folder;
  while (!fs::exists(existing, ignored) && existing.has_relative_path()) existing = existing.parent_path();
  return fs::is_directory(existing, ignored) && access(existing.c_str(), W_OK | X_OK) == 0;
}

Result<std::string> AddToAlbum(const std::string& path, const std::string& folder) {
  const std::string hidden = folder + "/" + PartialFileName();
  const std::string stem = folder + "/" + fs::path(path).stem().string();
  const std::string extension = fs::path(path).extension().string();
  std::string saved = stem + extension;
  // Named as the user will look for it, not by the hidden copy.
  if (const auto copied = DuplicateFile(path, hidden); !copied)
    return Error{ReplaceAll(copied.error().message, hidden, saved)};

  int failure = Publish(hidden, saved);
  for (int number = 1; failure == EEXIST; ++number) {
    saved = fmt::format("{} ({}){}", stem, number, extension);
    failure = Publish(hidden, saved);
  }
  RemoveFile(hidden);
  if (failure != 0)
    return Error{"Could not write " + saved + ": " + std::generic_category().message(failure)};
  return saved;
}

}  // namespace velmix
