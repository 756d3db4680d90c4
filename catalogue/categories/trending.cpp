/*
 * Fetches the categories, fills the trending carousel, and then fills the showcase with a category
 * drawn at random. getJsonTrendingNow waits until its carousel has loaded before it starts
 * getJsonVipNow, which asks for the categories again and passes the drawn index to randomNow.
 */
#include <nlohmann/json.hpp>
#include <random>

#include "catalogue/categories/category_list.h"
#include "catalogue/looks/downloads.h"
#include "common/preference_keys.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"

namespace velmix {
namespace {

/// The index of one of the categories with `NeedBuy`, active or not, each as likely as the others.
std::optional<std::size_t> DrawShowcase(std::span<const Json> categories) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (ReadFlag(categories[i], "NeedBuy")) candidates.push_back(i);
  }
  if (candidates.empty()) return std::nullopt;
  std::random_device random;
  // Both bounds are inclusive, hence the - 1. With no candidates it would wrap around, so that
  // case has returned above.
  return candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
}

}  // namespace

Routine getCategory::getJsonTrendingNow() {
  Log("Start getJsonTrendingNow");
  const bool fetched = co_await FetchCategories();
  mID = std::to_string(engine().preferences().GetInt(preference::kHotTrend));
  const JsonNode trending = fetched ? FindActiveCategory(mainJson, mID) : nullptr;
  // Load is called even when the fetch failed: a null category still disables the button and emits
  // loadEnded.
  co_await carolContent->Load(trending, mainUrl, mTartget);
  loaded = fetched;
  StartRoutine(getJsonVipNow());
}

Routine getCategory::getJsonVipNow() {
  Log("Start getJsonTrendingNow");
  const bool fetched = co_await FetchCategories();
  if (fetched) loaded = true;
  const auto index = fetched ? DrawShowcase(Elements(*mainJson)) : std::nullopt;
  StartRoutine(index ? randomNow(*index) : showcase->Load(nullptr, mainUrl, mTartget));
}

Routine getCategory::randomNow(std::size_t index) {
  // Load does this too, but only after the thumbnail has been awaited.
  showcase->button->interactable = false;
  const JsonNode category = NodeIn(mainJson, Element(*mainJson, index));
  const std::string link = ReadText(Element(Member(*category, "ListTemplate"), 0), "LinkThumbnail");
  const auto thumbnail = co_await FetchThumbnail(engine(), mainUrl, link);
  if (thumbnail) {
    // The one thumbnail fills every slot until Load puts each slot's own look there.
    for (const auto& slot : showcase->slots) slot->Show(*thumbnail);
  }
  co_await showcase->Load(category, mainUrl, mTartget);
}

}  // namespace velmix
