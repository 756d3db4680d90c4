/*
 * Sets up the program's folders and holds locks on two of them while the workspace lives. The lock
 * on the data folder keeps a second instance out; the one on the private folder tells other
 * instances that it is in use. The system drops both when the process ends, even by a crash, so a
 * later start can recognise the folder left behind and remove it.
 */
#include "desktop/system/workspace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/system/locations.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

constexpr char kPrivatePrefix[] = "velmix-private-";

Descriptor OpenFolder(const std::string& path, int flags = 0) {
  // Without O_CLOEXEC a program started from here would inherit the descriptor, and the lock would
  // outlive this process.
  return Descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
}

// Never waits: if another holds the lock, it fails with EWOULDBLOCK, which the callers tell from
// other errors.
bool TryLock(const Descriptor& folder) { return flock(folder.get(), LOCK_EX | LOCK_NB) == 0; }

/// Open, not removed meanwhile, and this user's.
bool IsOurs(const Descriptor& folder) {
  struct stat status {};
  // A folder removed while open has no links left. A descriptor that failed to open fails fstat.
  return fstat(folder.get(), &status) == 0 && status.st_nlink > 0 && status.st_uid == geteuid();
}

/// A private folder that nobody has locked belongs to no running program.
void ClearStalePrivateFolders() {
  std::error_code error, ignored;
  for (fs::directory_iterator entry(RuntimeFolder(), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->path().filename().string().starts_with(kPrivatePrefix)) continue;
    // A symbolic link with the prefix is not opened, so it can't lead to a folder elsewhere.
    const Descriptor folder = OpenFolder(entry->path(), O_NOFOLLOW);
    // The lock is held until the folder is gone, so an owner that has just made it finds it taken
    // and makes another.
    if (IsOurs(folder) && TryLock(folder)) fs::remove_all(entry->path(), ignored);
  }
}

}  // namespace

Result<std::unique_ptr<Workspace>> Workspace::Open(const std::string& program) {
  std::unique_ptr<Workspace> workspace(new Workspace);
  Folders& folders = workspace->folders_;
  folders = {.appData = DataHome() + "/" + program,
             .temporaryCache = CacheHome() + "/" + program,
             .storageRoot = HomeFolder(),
             .packagedData = InstalledDataFolder() + "/packaged",
             .resources = InstalledDataFolder() + "/resources"};
  for (const std::string& folder : {folders.appData, folders.temporaryCache}) {
    if (auto made = MakeFolder(folder); !made) return made.error();
  }

  workspace->dataLock_ = OpenFolder(folders.appData);
  if (!workspace->dataLock_) return SystemError(folders.appData);
  // Some network file systems can't lock a folder, which is no reason not to start.
  if (!TryLock(workspace->dataLock_) && errno == EWOULDBLOCK) {
    return Error{"Another instance is already running on " + folders.appData};
  }

  ClearStalePrivateFolders();
  if (auto made = workspace->MakePrivateFolder(); !made) return made.error();
  return workspace;
}

Workspace::~Workspace() {
  std::error_code ignored;
  // The lock is still held here, as members are destroyed after this body. The name is empty if
  // Open failed before the folder was secured.
  if (!folders_.appPrivate.empty()) fs::remove_all(folders_.appPrivate, ignored);
}

Result<> Workspace::MakePrivateFolder() {
  // Until the new folder is locked, another program that starts may take it for a stale one.
  for (int attempt = 0; attempt < 10; ++attempt) {
    // mkdtemp replaces the six X's in place, so `path` then holds the real name.
    std::string path = RuntimeFolder() + "/" + kPrivatePrefix + "XXXXXX";
    if (!mkdtemp(path.data())) return SystemError("Can't make a folder in " + RuntimeFolder());
    privateLock_ = OpenFolder(path, O_NOFOLLOW);
    // A file system that can't lock is accepted, but EWOULDBLOCK means that another program is
    // clearing the folder. IsOurs comes after the lock, to notice a folder removed just before it
    // was taken. Either way the next attempt uses a new name.
    if ((TryLock(privateLock_) || errno != EWOULDBLOCK) && IsOurs(privateLock_)) {
      folders_.appPrivate = path;
      return {};
    }
  }
  return Error{"Can't keep a folder in " + RuntimeFolder()};
}

}  // namespace velmix
