/*
 * Turns a path setting into the path to open. With `PERSISTENT_DATA_PATH`, "a.mp4" becomes the app
 * data folder plus "/a.mp4", while "/a.mp4" and, under `NONE`, a relative path stay unchanged.
 */
#include "bridge/extensions/player/ffmpeg_path.h"

namespace velmix {
namespace {

bool IsRooted(const std::string& path) {
#ifdef _WIN32
  // Any second-place colon counts as a drive, so "C:a.mp4" passes too.
  if (path.starts_with('\\') || (path.size() > 1 && path[1] == ':')) return true;
#endif
  return path.starts_with('/');
}

}  // namespace

std::string FfmpegPath::PathWithDefault(const Folders& folders, DefaultPath defaultPath,
                                        const std::string& path) {
  if (IsRooted(path)) return path;
  switch (defaultPath) {
    case DefaultPath::STREAMING_ASSETS_PATH:
      return folders.packagedData + "/" + path;
    case DefaultPath::PERSISTENT_DATA_PATH:
      return folders.appData + "/" + path;
    case DefaultPath::TEMPORARY_CACHE_PATH:
      return folders.temporaryCache + "/" + path;
    default:
      return path;
  }
}

}  // namespace velmix
