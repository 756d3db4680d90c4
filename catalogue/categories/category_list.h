#pragma once

#include <map>
#include <set>
#include <string>

#include "catalogue/categories/featured_category.h"
#include "engine/base/signal.h"

namespace velmix {

class adsMMM;

/// Fetches the catalogue's categories when it starts. The start scene has two: one builds the list of
/// category items, and one, with `isTrending`, fills the carousel and then the showcase.
class getCategory final : public Component {
 public:
  explicit getCategory(const CatalogueSettings& settings) : settings_(settings) {}

  /// Of the category list.
  std::string url;
  bool isTrending = false;
  /// The last build got its list, and has finished.
  bool loaded = false;

  Handle<Object> mContent;
  /// Carries `contentJson`.
  Prefab mPrefab;
  /// A native-ad slot. Optional.
  Prefab advNative;
  /// The build of the list has ended. `loaded` says how.
  Signal<> listEnded;

  /// The host that the carousel and the showcase fetch from.
  std::string mainUrl;
  Handle<FeaturedCategory> carolContent;
  Handle<FeaturedCategory> showcase;
  /// The strength of their looks.
  float mTartget = 1;

 private:
  void Start() override;
  /// Into `mainJson`. False if the request failed.
  Task<bool> FetchCategories();

  /// Where the covers of `mainJson` are cached, by link.
  std::map<std::string, std::string, std::less<>> CoversOf() const;
  Routine getJsonNow();
  /// `covers` are those of `CoversOf`.
  Routine MakeItems(std::map<std::string, std::string, std::less<>> covers);
  Routine PlaceSlots();

  Routine getJsonTrendingNow();
  Routine getJsonVipNow();
  Routine randomNow(std::size_t index);

  const CatalogueSettings& settings_;
  Handle<adsMMM> adsMng;
  /// The categories of the last request.
  JsonNode mainJson;
  /// The trending category's `ID`.
  std::string mID;
};

/// Whether the category is listed, and can be the trending one.
bool IsActiveCategory(const Json& category);

/// The last active one of `categories` with that `ID`, or null.
JsonNode FindActiveCategory(const JsonNode& categories, std::string_view id);

}  // namespace velmix
