/*
 * Builds paths in the app data folder and decides which outside names a cached file may take
 * there.
 */
#include "common/working_files.h"

#include <algorithm>
#include <array>

#include "engine/base/strings.h"

namespace velmix {

std::string DataPath(const Folders& folders, std::string_view name) {
  return folders.appData + "/" + std::string(name);
}

bool IsFreeCacheName(std::string_view name) {
  using namespace working_file;
  constexpr auto kTaken = std::to_array<std::string_view>(
      {kAudio, kAudioCrop, kRender, kTrack, kOwnLook, kOldOwnLook, "preferences", "pictra"});
  constexpr std::size_t kLongestName = 200;

  const auto isUnfit = [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' '; };
  // Barring a leading dot also bars "..". Comparing in lower case refuses "Audio.M4A" too, which
  // is the same file where case is ignored.
  return !name.empty() && name.size() <= kLongestName && !name.starts_with('.') &&
         std::ranges::none_of(name, isUnfit) && std::ranges::find(kTaken, ToLower(name)) == kTaken.end();
}

}  // namespace velmix
