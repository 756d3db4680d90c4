// The share of pickVideo that lists the exported videos.

#include <algorithm>
#include <filesystem>
#include <set>

#include "ads/ad_manager.h"
#include "common/album_folder.h"
#include "editor/album/album_item.h"
#include "editor/picker/media_picker.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/ui/scroll_list.h"

namespace velmix {
namespace {

constexpr int kPageSize = 8;
constexpr float kPulledPastEnd = -0.2f;

/// Exports are named by their time, so this is the newest first. A hidden file is one still being written.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string path = entry->path().string();
    if (FileExists(path) && !LastSegment(path).starts_with('.')) files.push_back(path);
  }
  std::ranges::sort(files, std::greater());
  return files;
}

}  // namespace

void pickVideo::openFolder() {
  Log(engine().folders().storageRoot + "/");
  albumPath = VideoAlbumFolder(engine().folders());
  if (const Result<> made = MakeFolder(albumPath); !made) Log(made.error());
  StartPageLoader();
}

void pickVideo::checkScrollAlbum(Vec2 position) {
  Log("({:.2f}, {:.2f})", position.x, position.y);
  if (position.y <= kPulledPastEnd && loaded) StartPageLoader();
}

void pickVideo::StartPageLoader() {
  if (!pageLoader_.running()) pageLoader_ = StartRoutine(LoadPage());
}

Routine pickVideo::LoadPage() {
  activityIndicator->SetActive(true);
  loaded = false;
  listthumb = FilesIn(albumPath);
  if (listthumb.empty()) {
    emptyPanel->SetActive(true);
  } else {
    if (auto* ads = adsMmm.get()) ads->showNative(false);
    albumPhoto->SetActive(true);
    co_await AddNextItems(*albumPhoto->GetInChildren<ScrollList>()->content);
  }
  activityIndicator->SetActive(false);
}

/// Goes by the items that there are and not by a position in the folder, which a deleted or new file shifts.
Routine pickVideo::AddNextItems(Object& content) {
  std::set<std::string> shown;
  for (const preThumb* item : content.GetAllInChildren<preThumb>()) shown.insert(item->path);

  int added = 0;
  for (lastIndex = 0; lastIndex < std::ssize(listthumb); ++lastIndex) {
    if (shown.contains(listthumb[lastIndex])) continue;
    if (added++ == kPageSize) break;
    photoPrefab(content).Get<preThumb>()->getThumb(listthumb[lastIndex]);
    co_await NextFrame();
  }
  loaded = lastIndex < std::ssize(listthumb);
}

}  // namespace velmix
