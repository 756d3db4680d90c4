/*
 * Builds the category list from one fetched catalogue, which `mainJson` holds for the steps that
 * follow. `Start` picks the routine by `isTrending`. For the plain list, `getJsonNow` fetches,
 * works out the cover paths, prunes the cover cache, makes a row for each active category and then
 * puts ad slots between the rows. `listEnded` is emitted whether or not the fetch succeeded, so a
 * listener has to look at `loaded`.
 */
#include "catalogue/categories/category_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "ads/services/check_version.h"
#include "catalogue/categories/category_item.h"
#include "catalogue/categories/cover_cache.h"
#include "catalogue/formats/links.h"
#include "catalogue/looks/slot_counter.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {

bool IsActiveCategory(const Json& category) { return ReadNumber(category, "IsActive") == 1; }

JsonNode FindActiveCategory(const JsonNode& categories, std::string_view id) {
  JsonNode found;
  for (const Json& category : Elements(*categories)) {
    if (IsActiveCategory(category) && ReadText(category, "ID") == id) found = NodeIn(categories, category);
  }
  return found;
}

void getCategory::Start() {
  constexpr int kThinList = 4;
  // One to four children count as an unfinished list, which is built anew even if `loaded` was
  // set. An empty or null content leaves the flag as it is.
  if (const int items = mContent ? mContent->childCount() : 0; items >= 1 && items <= kThinList)
    loaded = false;
  if (!loaded) StartRoutine(isTrending ? getJsonTrendingNow() : getJsonNow());
}

Task<bool> getCategory::FetchCategories() {
  const auto* version = engine().Find<checkVersion>();
  const std::string versionCode = version ? version->versionCode : checkVersion::mVersionCode;
  const auto categories = co_await FetchList(engine(), settings_, url, versionCode);
  // After a failed request `mainJson` still holds the list of the one before.
  if (categories) mainJson = *categories;
  co_return static_cast<bool>(categories);
}

Routine getCategory::getJsonNow() {
  Log("Start getJsonNow");
  adsMng = engine().Find<adsMMM>();
  if (adsMng) adsMng->showNative(false);
  mContent->DestroyChildren();

  const bool fetched = co_await FetchCategories();
  if (fetched) {
    auto covers = CoversOf();
    std::set<std::string, std::less<>> listed;
    for (const auto& [link, path] : covers) listed.emplace(LastSegment(path));
    auto pruning = engine().InBackground([folder = engine().folders().appData, listed = std::move(listed)] {
      PruneCoverCache(folder, listed);
      return true;
    });
    // Waited for before the first row is made, so that no row looks up its cover while this build
    // is still removing files.
    co_await pruning;
    co_await MakeItems(std::move(covers));
    if (advNative && engine().Find<adsMMM>()) co_await PlaceSlots();
    loaded = true;
  }
  if (adsMng) adsMng->showNative(false);
  listEnded.Emit();
}

// Inactive categories are included, so their covers stay among the listed names and survive the
// pruning although they get no row.
std::map<std::string, std::string, std::less<>> getCategory::CoversOf() const {
  std::vector<std::string> links;
  for (const Json& category : Elements(*mainJson)) links.push_back(ReadText(category, "LinkThumbnail"));
  return CoverPaths(engine().folders(), settings_.catalogueHost, links);
}

Routine getCategory::MakeItems(std::map<std::string, std::string, std::less<>> covers) {
  const auto categories = Elements(*mainJson);
  for (const Json& category : categories) {
    if (!IsActiveCategory(category)) continue;
    Object& item = mPrefab(*mContent);
    const auto cover = covers.find(ReadText(category, "LinkThumbnail"));
    Handle(item.Get<contentJson>())
        ->setContent(NodeIn(mainJson, category), cover == covers.end() ? "" : cover->second);
    // A higher `Sort` comes nearer the top: of 10 categories, 10 gives index 0 and 3 gives index
    // 7. The clamp catches values outside the list, such as 12, which would give -2.
    const auto position = std::ssize(categories) - ReadNumber(category, "Sort");
    item.SetSiblingIndex(static_cast<int>(std::clamp<std::ptrdiff_t>(position, 0, mContent->childCount())));
    co_await NextFrame();
  }
}

Routine getCategory::PlaceSlots() {
  SlotCounter slots(8, 7);
  for (int position = 0; position < mContent->childCount(); ++position) {
    // Steps onto the new slot, so that the loop's own increment passes it and it isn't counted as
    // an item. After the item at 7, the slot takes 8 and the loop goes on at 9.
    if (slots.CountItem()) advNative(*mContent).SetSiblingIndex(++position);
    co_await NextFrame();
  }
}

}  // namespace velmix
