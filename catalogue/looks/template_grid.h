#pragma once

#include "catalogue/looks/template_item.h"
#include "engine/graph/graph.h"

namespace velmix {

/// An item of the category panel's grid.
class packPreview final : public TemplateItem {
 public:
  using TemplateItem::TemplateItem;

  /// The sample picture's material, which all items of the grid share.
  MaterialPtr mLook;
  int mID = 0;

  void goPreviewNow(JsonNode lutTemplate) { StartRoutine(loadContentCr(std::move(lutTemplate))); }
  /// Shows the look on the sample picture, and publishes the template in the global `mID`.
  void OnClickPreview();

 private:
  Routine loadContentCr(JsonNode lutTemplate);
};

/// Sits on the category panel's sample picture, and builds the grid of templates whenever the panel is shown.
class lookUI final : public Component {
 public:
  /// The templates to show. While it is null they are read from `subJson`.
  JsonNode mNode;
  /// The look that the sample picture has until an item is tapped.
  TexturePtr LookupTexture;
  Handle<Object> mContent;
  /// Carries `packPreview`.
  Prefab lutPrefab;
  /// A native-ad slot. Optional.
  Prefab nativePrefab;
  /// Hidden by `onClose`.
  Handle<Object> photoObj;
  /// Receives "y" whenever the panel is shown. Optional.
  Handle<Graph> behavior;

  /// All items are made.
  Signal<> built;

  void onClose() { photoObj->SetActive(false); }
  static void changeLUT() {}
  static bool ValidDimensions(const TexturePtr& texture);

 private:
  void OnEnable() override;
  void Start() override;

  /// Ends the build that is under way, whose items would otherwise join those of the new one.
  void Rebuild();
  Routine previewContent();

  RoutineHandle build_;
};

}  // namespace velmix
