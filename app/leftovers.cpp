/*
 * Clears the partial files of the albums, the app data folder and the temporary cache, then goes
 * through the app data folder for whatever an export leaves under a known name. It deletes by name
 * alone, so nothing that is to be kept may match `BelongsToAnExport`.
 */
#include "app/leftovers.h"

#include <filesystem>

#include "common/album_folder.h"
#include "common/cached_files.h"
#include "common/working_files.h"
#include "editor/video/command_arguments.h"
#include "engine/io/files.h"
#include "engine/io/partial_files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// The video editor's sound and picture, and the render plugin's output, whole or not.
bool BelongsToAnExport(std::string_view name) {
  using namespace working_file;
  // "LUT-1.mp4" and ".clip.part" match; "LUT-1.png" and "clip.part" don't.
  return name == kAudio || name == kAudioCrop || name == kRender ||
         (name.starts_with("LUT-") && name.ends_with(".mp4")) ||
         (name.starts_with('.') && name.ends_with(".part"));
}

}  // namespace

void RemoveLeftovers(const Folders& folders) {
  RemovePartialFiles(VideoAlbumFolder(folders));
  RemovePartialFiles(folders.storageRoot + "/Pictures/" + std::string(kAlbumName));
  RemovePartialFiles(folders.appData);
  RemovePartialRecords(folders.appData);
  RemovePartialFiles(folders.temporaryCache);
  RemovePartialFolder(folders);

  // Error codes keep a failure from throwing at the start of the app. `error` ends the loop, also
  // when the folder can't be opened, while a failed `remove_all` is passed over. Subfolders aren't
  // entered.
  std::error_code error, ignored;
  fs::remove_all(DataPath(folders, "Pictra"), ignored);  // a link goes as a link
  for (fs::directory_iterator entry(folders.appData, error), end; !error && entry != end;
       entry.increment(error)) {
    if (BelongsToAnExport(entry->path().filename().string())) RemoveOwnFile(entry->path().string());
  }
}

}  // namespace velmix
