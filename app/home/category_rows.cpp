/*
 * Builds the categories section of the home list: a heading, a column for the rows and a status
 * area beneath it. The `getCategory` on that column calls back for its rows, whose texts start
 * empty and are written when the row's item emits `filled`. The status area opens on a loading
 * notice, is hidden once a row is made, and gives a reason if the list ends empty.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "app/ads/native_views.h"
#include "app/home/section_parts.h"
#include "app/home/sections.h"
#include "app/theme/panels.h"
#include "catalogue/categories/category_item.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kRowHeight = 96;
constexpr float kCoverWidth = 112;

Object& AddCategoryRow(Object& list, const CatalogueSettings& settings) {
  Object& row = list.AddChild("Item", Placement::Height(kRowHeight));
  row.Add<Box>(kSurface, kCardRadius);
  auto& item = row.Add<contentJson>(settings);
  item.thumb = AddPicture(row, "Cover", Placement::At({0, 0}, {kCoverWidth, kRowHeight}), kCardRadius);

  // The cover takes the left 112 units, so the texts start at 124 and stop 12 short of the row's
  // right edge.
  const Insets around{.left = kCoverWidth + 12, .right = 12};
  Object& texts = AddColumn(row, "Texts", Placement::Fill(around), 4);
  texts.Get<Stack>()->justify = Align::kCentre;
  Object& firstLine = AddRow(texts, "Name");
  item.desName = AddLine(firstLine, "", kStrong, Placement::Flex());
  Text& count = AddLine(firstLine, "", {kCaption.size, kCaption.weight, kAccent});
  Text& description = AddLabel(texts, "", {13, FontWeight::kRegular, kMutedText});
  description.maxLines = 2;
  item.filled.Connect([&count, &description](const Json& category) {
    // One template reads "1 look"; none or several take the plural, as in "0 looks".
    const std::size_t looks = Elements(Member(category, "ListTemplate")).size();
    count.text = fmt::format("{} {}", looks, looks == 1 ? "look" : "looks");
    description.text = ReadText(category, "Des");
  });

  row.Add<Button>(kCardRadius).clicked.Connect(item, &contentJson::onClikkkk);
  return row;
}

}  // namespace

void AddCategoryList(Object& column, const CatalogueSettings& settings) {
  AddSectionHeading(column, "Categories");
  Object& rows = AddColumn(column, "Categories", {}, kGap, Insets::Sides(kMargin));
  auto& status = ListStatus::AddTo(column, "CategoriesStatus", icon::kAlert, Placement::Height(160));
  status.ShowLoading();

  auto& list = rows.Add<getCategory>(settings);
  list.url = settings.categoriesUrl;
  list.mContent = rows;
  list.mPrefab = [&settings, &status](Object& parent) -> Object& {
    status.Hide();
    return AddCategoryRow(parent, settings);
  };
  list.advNative = NativeSlotPrefab(NativeSlotKind::kMid, Placement::Height(kRowHeight));
  // `loaded` tells the two causes of an empty list apart: a failed load and a catalogue with
  // nothing in it. Once rows exist, the prefab has already hidden the status.
  list.listEnded.Connect([&list, &status] {
    if (!list.loaded) {
      status.ShowReason(
          "The catalogue could not be loaded. You can still import a .cube file and grade with it.");
    } else if (list.mContent->childCount() == 0) {
      status.ShowReason("The catalogue has no categories yet.");
    }
  });
}

}  // namespace velmix
