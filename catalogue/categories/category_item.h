#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "catalogue/formats/list.h"
#include "engine/base/signal.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace velmix {

/// An item of the category list: the category's name and its thumbnail, which is cached in the app data
/// folder.
class contentJson final : public Component {
 public:
  explicit contentJson(const CatalogueSettings& settings) : settings_(settings) {}

  Handle<RawImage> thumb;
  Handle<Text> desName;

  JsonNode myJson;
  /// The thumbnail's cache file, which the list names so that no other address of it shares the file. Empty
  /// if its link gives no fit name.
  std::string thumbUrl;
  std::string gifThumbnail;

  /// The item has been given its category.
  Signal<const Json&> filled;

  void setContent(JsonNode category, std::string coverPath) {
    StartRoutine(getJS(std::move(category), std::move(coverPath)));
  }
  /// Writes the category's templates into `subJson`, and opens the category panel on them.
  void onClikkkk();

 private:
  Routine getJS(JsonNode category, std::string coverPath);
  /// From the cache, or else from the server; its decoding goes first while `inView` is set.
  Routine LoadThumbnail(std::string link, std::shared_ptr<const std::atomic<bool>> inView);
  /// False if the thumbnail has to be fetched.
  Task<bool> UseCachedThumbnail();
  Routine DownloadThumbnail(std::string link, std::shared_ptr<const std::atomic<bool>> inView);

  const CatalogueSettings& settings_;
};

}  // namespace velmix
