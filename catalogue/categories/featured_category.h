#pragma once

#include <string>
#include <vector>

#include "catalogue/formats/list.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"

namespace velmix {

/// The trending carousel or the showcase: the first looks of one category, each on a picture of its own. It
/// keeps that category to itself until it is tapped, so a late download never replaces what the user chose.
class FeaturedCategory final : public Component {
 public:
  /// Image j receives look j.
  std::vector<Handle<RawImage>> slots;
  /// Enabled while there are looks to show.
  Handle<Button> button;

  /// Its looks have been fetched, or it is known that there are none. A slot without a look has no material.
  Signal<> loadEnded;

  /// Null unless at least one of its looks is shown.
  const JsonNode& category() const { return category_; }
  /// The category's template j. A JSON null if there is none.
  const Json& lutTemplate(std::size_t j) const;

  /// Writes its templates into `subJson`.
  void Choose();

  /// Fetches the looks one after another. A null `category` has none.
  Routine Load(JsonNode category, std::string catalogueHost, float contribution);

 private:
  JsonNode category_;
};

}  // namespace velmix
