/*
 * Builds the grid of templates under the sample picture and gives all items that picture's
 * material, so a tap on one replaces the look the others have set. Each showing starts a new
 * build, which resets the sample's look, clears the old items and emits `built` at its end.
 */
#include "catalogue/looks/template_grid.h"

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "catalogue/looks/chosen_templates.h"
#include "catalogue/looks/slot_counter.h"
#include "common/globals.h"
#include "common/lut_material.h"

namespace velmix {

void packPreview::OnClickPreview() {
  mLook->SetTexture(lut_shader::kLutTex, PutOn());
  globals().Set(global::mID, mID);
}

Routine packPreview::loadContentCr(JsonNode lutTemplate) {
  // This is no coroutine itself, so `mID` is set before the routine from `Load` is even started,
  // and a tap can publish it at once.
  mID = ReadNumber(*lutTemplate, "ID");
  return Load(std::move(lutTemplate));
}

bool lookUI::ValidDimensions(const TexturePtr& texture) { return HasStripShape(texture); }

void lookUI::OnEnable() {
  if (behavior) behavior->SendEvent("y");
  Rebuild();
}

void lookUI::Start() {
  // Scaled to nothing, the grid stays unseen until the build sets the scale back to 1.
  mContent->placement.scale = {0, 0};
  Rebuild();
}

void lookUI::Rebuild() {
  build_.Stop();
  build_ = StartRoutine(previewContent());
}

Routine lookUI::previewContent() {
  const MaterialPtr material = Handle(object().Get<RawImage>())->material;
  material->SetTexture(lut_shader::kLutTex, LookupTexture);
  mContent->DestroyChildren();
  if (!mNode) mNode = ChosenTemplates(globals());
  // A copy of its own keeps the array alive for the loop, even if `mNode` is replaced while the
  // build waits for a frame.
  const JsonNode templates = mNode;
  co_await NextFrame();

  // Slots follow items 5, 9, 13 and so on.
  SlotCounter slots(5, 4);
  for (const Json& lutTemplate : Elements(*templates)) {
    const Handle item = lutPrefab(*mContent).Get<packPreview>();
    item->mLook = material;
    item->goPreviewNow(NodeIn(templates, lutTemplate));
    if (adsMMM::mThis && nativePrefab && slots.CountItem()) {
      nativePrefab(*mContent);
      co_await NextFrame();
    }
  }
  mContent->placement.scale = {1, 1};
  built.Emit();
}

}  // namespace velmix
