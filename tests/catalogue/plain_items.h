/*
 * Builds the category list, the grid and the strip from bare objects, with prefabs made in code.
 * The Add functions attach the component first and then fill its fields and prefabs, and the tests
 * step the engine only afterwards. Items and slots carry a text, which LabelsIn reads back in
 * child order once the list is built.
 */
#pragma once

#include <fmt/core.h>

#include "catalogue/categories/category_item.h"
#include "catalogue/categories/category_list.h"
#include "catalogue/looks/look_strip.h"
#include "catalogue/looks/template_grid.h"
#include "common/lut_material.h"

// The catalogue's lists with the least that their items need, and the JSON to fill them.

namespace velmix {

/// Templates with the IDs from `first` to `last`, linking to "/looks/ID.png" and "/thumbs/Look-ID.png".
inline std::string TemplatesJson(int first, int last) {
  std::string text;
  for (int id = first; id <= last; ++id) {
    text += fmt::format(
        R"({0}{{"ID":{1},"LinkJsonUrl":"/looks/{1}.png","LinkThumbnail":"/thumbs/Look-{1}.png"}})",
        id == first ? "" : ",", id);
  }
  return "[" + text + "]";
}

template <typename Item>
Prefab PlainLookItem(const CatalogueSettings& settings, std::string label = "") {
  // The settings are held by reference and must outlive the lists that use this prefab; the label
  // is copied into it.
  return [&settings, label](Object& list) -> Object& {
    Object& object = list.AddChild("Item");
    auto& item = object.Add<Item>(settings);
    item.thumbTemp = object.Add<RawImage>();
    item.mText = object.Add<Text>(label);
    object.Add<Button>().interactable = false;
    return object;
  };
}

inline Object& AddPlainSlot(Object& list) { return list.AddChild("Slot").Add<Text>("|").object(); }

inline lookUI& AddPlainGrid(Object& panel, const CatalogueSettings& settings) {
  panel.Add<RawImage>(nullptr, MakeLutMaterial());
  auto& grid = panel.Add<lookUI>();
  grid.LookupTexture = MakeNeutralLut();
  grid.mContent = panel.AddChild("Grid");
  grid.lutPrefab = PlainLookItem<packPreview>(settings);
  grid.nativePrefab = AddPlainSlot;
  return grid;
}

inline lutPack& AddPlainStrip(Object& parent, const CatalogueSettings& settings) {
  auto& strip = parent.AddChild("Strip").Add<lutPack>();
  // The strip is its own container, so its items become its direct children, where LabelsIn looks;
  // the grid has a child object for that.
  strip.mContent = strip.object();
  strip.mPrefab = PlainLookItem<PackSub>(settings);
  strip.blankPrefab = PlainLookItem<PackSub>(settings, "None");
  strip.nativePrefab = AddPlainSlot;
  return strip;
}

inline getCategory& AddPlainCategoryList(Object& parent, const CatalogueSettings& settings) {
  auto& list = parent.AddChild("List").Add<getCategory>(settings);
  list.url = settings.categoriesUrl;
  list.mContent = list.object();
  list.advNative = AddPlainSlot;
  list.mPrefab = [&settings](Object& content) -> Object& {
    auto& item = content.AddChild("Item").Add<contentJson>(settings);
    item.thumb = item.object().Add<RawImage>();
    item.desName = item.object().Add<Text>();
    return item.object();
  };
  return list;
}

/// The last word of each child's label: "None 1 2 | 3".
inline std::string LabelsIn(const Object& list) {
  std::string labels;
  for (const auto& child : list.children()) {
    // Each direct child needs a Text of its own, slots included, for the result of Get is
    // dereferenced at once.
    const std::string& label = child->Get<Text>()->text;
    // Without a space rfind gives npos, which plus 1 wraps to 0 and keeps the whole label, as with
    // None.
    labels += (labels.empty() ? "" : " ") + label.substr(label.rfind(' ') + 1);
  }
  return labels;
}

}  // namespace velmix
