/*
 * Lays out the start scene's home page: a scrolling column with the masthead, the carousel, the
 * showcase and the categories, above a fixed bar of actions. It wires no button itself, but
 * returns them in a `HomeScreen` for the caller to connect. One `getCategory` on the page serves
 * both the carousel and the showcase, while the categories get a component of their own from
 * `AddCategoryList`.
 */
#include "app/home/home_screen.h"

#include "app/home/sections.h"
#include "common/globals.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kWidestList = 720;
constexpr float kWidestBar = 480;
// Used for the bar's height and for the list's bottom inset, so that the list ends where the bar
// begins. Change both together.
constexpr float kBarHeight = kTabBarHeight + kGap;

/// Returns its one button.
Button& AddMasthead(Object& column) {
  Object& row =
      AddRow(column, "Masthead", Placement::Height(kTopBarHeight), kGap, {kMargin, kMargin, kMargin, 0});
  AddIcon(row, icon::kLooks, kAccent, 32);
  AddLine(row, "Velmix", kDisplay, Placement::Flex());
  return AddButton(row, "ComparePhoto", {"Compare", icon::kCompare, ButtonKind::kSecondary, 40});
}

Object& AddBar(Object& home) {
  Object& bar = home.AddChild("Bar", Placement::Bottom(kBarHeight));
  bar.Add<Box>(kSurface);
  bar.AddChild("Edge", Placement::Top(1)).Add<Box>(kRaised);
  Object& row = AddRow(bar, "Actions", {}, 4, {kMargin, kGap, kGap, kGap});
  row.Add<MaxWidth>(kWidestBar);
  return row;
}

Button& AddAction(Object& bar, std::string name, IconDrawing drawing, std::string caption) {
  Button& button = AddTab(bar, std::move(name), drawing, std::move(caption));
  button.object().GetInChildren<Icon>()->color = kText;
  return button;
}

}  // namespace

HomeScreen AddHomeScreen(Object& parent, const CatalogueSettings& settings, const TexturePtr& samplePicture) {
  Object& home = parent.AddChild("Home");
  ScrollList& list =
      AddScrollList(home, "HomeList", Axis::kVertical, Placement::Fill({.bottom = kBarHeight}));
  list.object().Add<MaxWidth>(kWidestList);
  list.globals().Set(global::mainScrollView, list.object());

  Object& column = *list.content;
  column.Add<Stack>(Axis::kVertical, 0.f, Insets{.bottom = kMargin});
  Button& compare = AddMasthead(column);
  auto& trending = home.Add<getCategory>(settings);
  trending.isTrending = true;
  trending.url = settings.categoriesUrl;
  trending.mainUrl = settings.catalogueHost;
  // The sections append themselves to the column, so the order of these calls is their order on
  // the screen.
  trending.carolContent = AddCarousel(column, samplePicture);
  trending.showcase = AddShowcase(column);
  // Switched off in the same call that adds it, before it can start with a trending category that
  // isn't known yet.
  trending.SetEnabled(false);
  AddCategoryList(column, settings);

  Object& bar = AddBar(home);
  Button& video = AddButton(bar, "PickVideo", {"Video", icon::kVideo, ButtonKind::kPrimary});
  // The button has no width of its own and takes 1.8 shares of the bar's free width.
  video.object().placement = {.size = {0, kTouch}, .flex = 1.8f};
  // A braced list is evaluated from left to right, so Photo, Import and Album join the bar in this
  // order, after Video. Reordering the fields of `HomeScreen` would also reorder the bar.
  return {column,
          *trending.showcase,
          trending,
          video,
          AddAction(bar, "PickPhoto", icon::kPhoto, "Photo"),
          AddAction(bar, "ImportCube", icon::kCube, "Import"),
          AddAction(bar, "Album", icon::kAlbum, "Album"),
          compare};
}

}  // namespace velmix
