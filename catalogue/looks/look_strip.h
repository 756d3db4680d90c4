#pragma once

#include "catalogue/looks/template_item.h"
#include "engine/graph/variables.h"

namespace velmix {

/// A variable of the graph on the strength control `sldFX`: the strip item that was tapped last.
inline constexpr Key<Handle<Object>> kLastTappedLook{"old"};

/// An item of the editor's strip.
class PackSub final : public TemplateItem {
 public:
  using TemplateItem::TemplateItem;

  /// The item that takes the look off. It loads nothing: the scene sets its `myTex`.
  bool isBlank = false;

  void loadContent(JsonNode lutTemplate);
  /// Applies the look. A second tap in a row opens the strength control.
  void onCliiiiiikk();
  /// Gives the look to `mRender` and the thumbnail to `preObj`, without counting as a tap.
  void Apply();

 private:
  Routine loadContentCr(JsonNode lutTemplate);
};

/// Builds the editor's strip from `subJson`, once per scene: the blank item, and then item after item.
class lutPack final : public Component {
 public:
  /// Both carry `PackSub`.
  Prefab mPrefab;
  Prefab blankPrefab;
  /// A native-ad slot. Optional.
  Prefab nativePrefab;
  Handle<Object> mContent;
  bool mLoaded = false;

  /// Builds the strip, unless it is built or being built.
  void reMatch();

 private:
  void Start() override { reMatch(); }
  Routine loadContent();

  RoutineHandle build_;
};

}  // namespace velmix
