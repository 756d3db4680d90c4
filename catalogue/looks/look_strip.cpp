/*
 * Fills the editor's strip one item per frame, and lets each item load its own template while the
 * building goes on. A tap puts the item's look on the rendered picture, and the graph on the
 * strength control remembers the tapped item, so that a repeated tap can be told from a first one.
 */
#include "catalogue/looks/look_strip.h"

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "catalogue/looks/chosen_templates.h"
#include "catalogue/looks/slot_counter.h"
#include "common/globals.h"
#include "engine/graph/graph.h"

namespace velmix {

void PackSub::loadContent(JsonNode lutTemplate) {
  // The button stays off until `Load` has a look to put on.
  SetInteractable(false);
  StartRoutine(loadContentCr(std::move(lutTemplate)));
}

Routine PackSub::loadContentCr(JsonNode lutTemplate) {
  if (!isBlank) co_await Load(lutTemplate);
}

void PackSub::onCliiiiiikk() {
  Apply();
  if (isBlank) return;
  const Handle<Object> strength = globals().Get(global::sldFX);
  Variables& variables = Handle(strength->Get<Graph>())->variables;
  // Tapping A stores A, and tapping A again shows the control. Tapping A, B, A only moves the mark
  // each time.
  if (variables.Get(kLastTappedLook).get() == &object()) {
    strength->SetActive(true);
  } else {
    variables.Set(kLastTappedLook, object());
  }
}

void PackSub::Apply() {
  Handle(globals().Get(global::mRender)->Get<RawImage>())->material->SetTexture(lut_shader::kLutTex, PutOn());
  if (isBlank) return;
  Handle(globals().Get(global::preObj)->Get<RawImage>())->Show(thumbTemp->texture);
}

void lutPack::reMatch() {
  // `mLoaded` is set at the very end of the build, so the running routine has to be tested as well
  // to keep a second call from adding every item twice.
  if (!mLoaded && !build_.running()) build_ = StartRoutine(loadContent());
}

Routine lutPack::loadContent() {
  const JsonNode templates = ChosenTemplates(globals());
  co_await NextFrame();
  blankPrefab(*mContent);

  // Slots follow items 4, 7, 10 and so on.
  SlotCounter slots(4, 3);
  for (const Json& lutTemplate : Elements(*templates)) {
    // Read anew in each round, because the global can change during the frames between items.
    const bool oneLookOnly = globals().Get(global::RewardSelect);
    if (oneLookOnly && ReadNumber(lutTemplate, "ID") != globals().Get(global::mID)) continue;
    co_await NextFrame();
    Handle(mPrefab(*mContent).Get<PackSub>())->loadContent(NodeIn(templates, lutTemplate));
    if (!oneLookOnly && adsMMM::mThis && nativePrefab && slots.CountItem()) nativePrefab(*mContent);
  }
  mLoaded = true;
}

}  // namespace velmix
