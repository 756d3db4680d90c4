#pragma once

#include <string>

#include "common/catalogue_settings.h"
#include "engine/base/signal.h"
#include "engine/scene/object.h"

namespace velmix {

/// Fetches the music list when it starts, and makes an item for each track.
class soundService final : public Component {
 public:
  explicit soundService(const CatalogueSettings& settings) : settings_(settings) {}

  Handle<Object> mContent;
  /// Makes an item that carries a `contentAudio`.
  Prefab mPrefab;
  /// Left empty: the usual path on the content server.
  std::string url;
  bool loaded = false;

  /// The list is built, or it is not `loaded` and will stay empty.
  Signal<> finished;

  Routine getJsonNow();

 private:
  void Start() override;

  const CatalogueSettings& settings_;
};

}  // namespace velmix
