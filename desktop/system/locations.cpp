/*
 * Works out folders from environment variables, with fixed fallbacks, and finds the installed data
 * from the program's own path. The environment is read anew on each call.
 */
#include "desktop/system/locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// A variable that holds a relative path counts as not set.
std::optional<std::string> FolderIn(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty value fails this test too.
  if (!value || value[0] != '/') return std::nullopt;
  // "/data//" becomes "/data", but "/" stays as it is.
  std::string folder = value;
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string HomeFolder() {
  if (auto home = FolderIn("HOME")) return *home;
  const passwd* account = getpwuid(getuid());
  // Without HOME or an account entry, the path is one that should not exist.
  return account ? account->pw_dir : "/nonexistent";
}

std::string DataHome() { return FolderIn("XDG_DATA_HOME").value_or(HomeFolder() + "/.local/share"); }
std::string CacheHome() { return FolderIn("XDG_CACHE_HOME").value_or(HomeFolder() + "/.cache"); }
std::string ConfigHome() { return FolderIn("XDG_CONFIG_HOME").value_or(HomeFolder() + "/.config"); }

std::string RuntimeFolder() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    // Making a file in a folder takes both write and search permission.
    if (const auto folder = FolderIn(variable); folder && access(folder->c_str(), W_OK | X_OK) == 0)
      return *folder;
  }
  return "/tmp";
}

std::string InstalledDataFolder() {
  std::error_code ignored;
  // For /opt/bin/app this tries /opt/bin/share/velmix, then settles on /opt/share/velmix without
  // testing it.
  const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
  const fs::path beside = programFolder / "share/velmix";
  return fs::is_directory(beside, ignored) ? beside : programFolder.parent_path() / "share/velmix";
}

}  // namespace velmix
