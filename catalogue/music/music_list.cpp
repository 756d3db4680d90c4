#include "catalogue/music/music_list.h"

#include <nlohmann/json.hpp>

#include "ads/services/check_version.h"
#include "catalogue/formats/list.h"
#include "catalogue/music/music_item.h"

namespace velmix {

void soundService::Start() {
  if (url.empty()) url = settings_.musicUrl();
  if (!loaded) StartRoutine(getJsonNow());
}

Routine soundService::getJsonNow() {
  mContent->DestroyChildren();
  const auto list = co_await FetchList(engine(), settings_, url, checkVersion::mVersionCode);
  if (list) {
    for (const Json& track : Elements(**list)) {
      co_await NextFrame();
      mPrefab(*mContent).Get<contentAudio>()->soundPlayerContent(track);
    }
  }
  loaded = static_cast<bool>(list);
  finished.Emit();
}

}  // namespace velmix
