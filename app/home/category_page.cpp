/*
 * Builds the page of one category: a sample picture that wears the chosen look, a grid of the
 * looks to choose from, and buttons to go on with a photo or a video. The `CategoryPanel` carries
 * what the parts share, and the `lookUI` on the sample's object fills the grid through the prefabs
 * given to it here. The global `mID` names a look to be chosen without a press. It is emptied
 * whenever the panel is filled.
 */
#include "app/home/category_page.h"

#include <limits>

#include "app/ads/native_views.h"
#include "app/home/covers_home.h"
#include "app/looks/look_tile.h"
#include "app/theme/panels.h"
#include "common/globals.h"
#include "common/lut_material.h"

namespace velmix {
namespace {

using namespace theme;

/// For `mID`. Not 0, which is the `ID` of a template that has none.
constexpr int kNoTemplate = std::numeric_limits<int>::min();
constexpr float kWidestPage = 720;

/// The picture under the look, and over it the same without, for as long as the user presses. Returns the
/// hint that says so, which starts hidden.
Object& AddPreview(Object& column, CategoryPanel& panel) {
  Object& preview =
      column.AddChild("Well", Placement::Flex(1)).AddChild("Sample", Placement::Fill(Insets::Sides(kMargin)));
  preview.Add<AspectFitter>();
  preview.Add<Mask>(kCardRadius);
  panel.picture = preview.Add<RawImage>(nullptr, MakeLutMaterial());

  // A child of the graded picture, so it is drawn over it. Turning it on and off compares the two
  // without touching the look.
  Object& original = preview.AddChild("Original");
  panel.original = original.Add<RawImage>();
  original.SetActive(false);
  auto& hold = preview.Add<DragArea>();
  hold.pressed.Connect([&original](const PointerEvent&) { original.SetActive(true); });
  hold.released.Connect([&original](const PointerEvent&) { original.SetActive(false); });

  Object& hint = preview.AddChild("Hint", Placement::At({1, 1}, {120, 24}, {-kGap, -kGap}));
  hint.Add<Box>(kBlack.WithAlpha(0.55f), kPill);
  AddCentredLabel(hint, "Hold to compare", kCaption).color = kText;
  hint.SetActive(false);
  return hint;
}

Object& AddGridItem(Object& grid, const CatalogueSettings& settings, const TexturePtr& samplePicture,
                    Object& hint) {
  auto& item = grid.AddChild("Item").Add<packPreview>(settings);
  // One function for a press and for a preselected look, so that both apply the look, mark the
  // tile and bring up the hint. It is copied into the two connections and refers to objects of the
  // scene, not to locals.
  const auto choose = [&item, &hint] {
    item.OnClickPreview();
    MarkLookTile(item);
    hint.SetActive(true);
  };
  DressAsLookTile(item, samplePicture).clicked.Connect(choose);
  // A preselected look waits for its own load to end, since it can't be applied before there is
  // something to apply.
  item.loadEnded.Connect([&item, choose] {
    if (IsPreselected(item)) choose();
  });
  return item.object();
}

void AddGrid(Object& column, CategoryPanel& panel, const CatalogueSettings& settings, Object& hint) {
  // The weights divide the height that the fixed rows leave: of 900 points, the preview with its 1
  // gets 400 and the grid with its 1.25 gets 500.
  Object& area = column.AddChild("Grid", Placement::Flex(1.25f));
  ScrollList& list = AddScrollList(area, "Templates", Axis::kVertical);
  auto& cells = list.content->Add<Grid>(88.f + kMargin, kGap, Insets::Sides(kMargin));
  cells.cellAspect = 4.f / 3;
  cells.captionHeight = kLookCaptionHeight;
  auto& status = ListStatus::AddTo(area, "TemplatesStatus", icon::kLooks);

  // Sits on the sample's object, so `AddPreview` must have set `panel.picture`. `AddCategoryPage`
  // looks it up there again for "Back".
  auto& grid = panel.picture->object().Add<lookUI>();
  grid.LookupTexture = MakeNeutralLut();
  grid.mContent = list.content;
  // `settings` and `panel` are held by reference and read when an item is made, so both must live
  // as long as the grid.
  grid.lutPrefab = [&settings, &panel, &hint](Object& parent) -> Object& {
    return AddGridItem(parent, settings, panel.samplePicture, hint);
  };
  grid.nativePrefab = NativeSlotPrefab(NativeSlotKind::kEnd);
  grid.photoObj = panel.object();
  grid.built.Connect([&list, &status] {
    // Tells an empty category from one that is still loading, as this is asked only once the grid
    // reports that it is built.
    if (list.content->childCount() == 0) status.ShowReason("This category has no looks yet.");
  });

  auto& behavior = panel.object().Add<Graph>();
  // Clears what the last category left behind: the scroll position, the message and the hint,
  // which has no sense until a look is chosen. The event "y" leads here from any state.
  behavior.AddState("Shown").Do([&list, &status, &hint] {
    list.JumpTo(0);
    status.Hide();
    hint.SetActive(false);
  });
  behavior.OnAny("y", "Shown");
  grid.behavior = behavior;
}

Button& AddPickButton(Object& row, std::string name, const ButtonLook& look) {
  Button& button = AddButton(row, std::move(name), look);
  // Equal weights, so the buttons of a row share its width evenly whatever their captions.
  button.object().placement.flex = 1;
  return button;
}

}  // namespace

CategoryPage AddCategoryPage(Object& parent, const CatalogueSettings& settings, TexturePtr samplePicture) {
  Object& page = AddPage(parent, "Category");
  page.Add<CoversHome>();
  auto& panel = page.Add<CategoryPanel>();
  panel.samplePicture = std::move(samplePicture);

  Variables& globals = panel.globals();
  globals.Set(global::myPhotoPanel, page);
  globals.Set(global::mID, kNoTemplate);
  // Drops an earlier preselection, so that a look asked for in one category isn't looked for in
  // the next.
  panel.filled.Connect([&globals] { globals.Set(global::mID, kNoTemplate); });

  Object& column = AddColumn(page, "Column", {}, 0);
  column.Add<MaxWidth>(kWidestPage);
  const TopBar bar = AddTopBar(column, "");
  panel.title = bar.title;
  // The calls follow the order on the screen, from top to bottom. The hint has to exist before the
  // grid, whose items show it.
  Object& hint = AddPreview(column, panel);
  panel.description = AddLabel(AddColumn(column, "About", {}, 0, Insets::Sides(kMargin, 12)), "", kMuted);
  panel.description->rich = true;
  // Makes a size tag of 40 in the description come out at the title's size, and one of 20 at half
  // of it.
  panel.description->sizeTagScale = kTitle.size / 40;
  panel.description->maxLines = 3;
  AddGrid(column, panel, settings, hint);
  bar.back.clicked.Connect(*panel.picture->object().Get<lookUI>(), &lookUI::onClose);

  Object& actions = AddRow(column, "Actions", {}, kGap, Insets::Sides(kMargin, 12));
  Button& photo = AddPickButton(actions, "PickPhoto", {"Pick a photo", icon::kPhoto});
  Button& video = AddPickButton(actions, "PickVideo", {"Pick a video", icon::kVideo, ButtonKind::kPrimary});
  // The video button comes before the photo button here, the reverse of their order in the row.
  // Both are buttons, so a swap would still compile.
  return {panel, bar.row, video, photo};
}

// Call it after the panel has been filled, which sets `mID` back to `kNoTemplate`, and before the
// tile in question has loaded, for that is when the tile checks whether it is the one.
void PreselectTemplate(const Json& lutTemplate, Variables& globals) {
  globals.Set(global::mID, ReadNumber(lutTemplate, "ID"));
}

}  // namespace velmix
