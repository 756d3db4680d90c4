/*
 * Builds the editors' strip of looks and runs it from the first offer to the choice.
 * `AddLookStrip` sets up a `lutPack` but keeps it disabled; `Fill` makes sure that `subJson` has
 * templates, fetching the catalogue if need be, and then starts the pack. The pack calls back for
 * its tiles, and both a tap and a preselection end in `NoteChoice`, which records, marks and
 * announces the look.
 */
#include "app/looks/strip.h"

#include <nlohmann/json.hpp>

#include "ads/services/check_version.h"
#include "app/ads/native_views.h"
#include "app/looks/look_tile.h"
#include "catalogue/categories/category_list.h"
#include "catalogue/looks/chosen_templates.h"
#include "common/globals.h"
#include "common/lut_material.h"
#include "common/preference_keys.h"
#include "editor/video/video_editor.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kTileWidth = 96;
constexpr float kBlankWidth = 64;
constexpr int kThumbnailSide = 300;

/// The trending category, or else the first that is listed, or null.
const Json* DefaultCategory(const JsonNode& categories, int hotTrend) {
  if (const JsonNode trending = FindActiveCategory(categories, std::to_string(hotTrend)))
    return trending.get();
  const auto all = Elements(*categories);
  const auto first = std::ranges::find_if(all, IsActiveCategory);
  return first == all.end() ? nullptr : &*first;
}

}  // namespace

LookStrip& AddLookStrip(Object& parent, const CatalogueSettings& settings, Placement placement) {
  Object& object = parent.AddChild("LookStrip", placement);
  auto& strip = object.Add<LookStrip>(settings);
  strip.samplePicture_ = LoadSamplePicture(parent.engine(), kThumbnailSide);
  strip.list_ = AddScrollList(object, "Looks", Axis::kHorizontal);
  strip.list_->content->Add<Stack>(Axis::kHorizontal, kGap, Insets{kMargin, kGap, kMargin, 0});
  strip.status_ =
      ListStatus::AddTo(object, "LooksStatus", icon::kLooks, Placement::Fill({.left = kBlankWidth}));

  auto& pack = object.Add<lutPack>();
  pack.mContent = strip.list_->content;
  // The bound pointer to the strip holds because the pack sits on the same object as the strip.
  pack.blankPrefab = std::bind_front(&LookStrip::AddBlankItem, &strip);
  pack.mPrefab = std::bind_front(&LookStrip::AddItem, &strip);
  pack.nativePrefab = NativeSlotPrefab(NativeSlotKind::kEnd, Placement::Width(kTileWidth));
  pack.SetEnabled(false);  // until `subJson` holds something to offer
  strip.pack_ = pack;
  return strip;
}

Routine LookStrip::Fill() {
  // Templates chosen earlier are kept; the catalogue is asked only when `subJson` is empty.
  if (globals().Get(global::subJson).empty()) co_await ChooseTrendingTemplates();
  if (Elements(*ChosenTemplates(globals())).empty()) {
    status_->ShowReason("There are no looks here. Import a .cube file on the home screen.");
    foundEmpty.Emit();
  }
  // Reached with or without looks: an empty choice shows its reason and emits `foundEmpty`, but
  // the pack is still started.
  pack_->SetEnabled(true);
  pack_->reMatch();
}

Routine LookStrip::ChooseTrendingTemplates() {
  status_->ShowLoading();
  const auto categories =
      co_await FetchList(engine(), settings_, settings_.categoriesUrl, checkVersion::mVersionCode);
  status_->Hide();
  // A failed fetch leaves `subJson` as it was, and `Fill` then reports that there are no looks.
  if (!categories) co_return;
  const int hotTrend = engine().preferences().GetInt(preference::kHotTrend);
  if (const Json* category = DefaultCategory(*categories, hotTrend)) ChooseTemplatesOf(*category, globals());
}

PackSub& LookStrip::AddTile(Object& list, std::string name) {
  auto& item = list.AddChild(std::move(name), Placement::Width(kTileWidth)).Add<PackSub>(settings_);
  Button& button = DressAsLookTile(item, samplePicture_);
  button.clicked.Connect(item, &PackSub::onCliiiiiikk);
  button.clicked.Connect(*this, [this, &item] { NoteChoice(item); });
  return item;
}

Object& LookStrip::AddBlankItem(Object& list) {
  PackSub& blank = AddTile(list, "Blank");
  blank.isBlank = true;
  blank.myTex = MakeNeutralLut();
  blank.mText->text = "None";
  blank.object().placement = Placement::Width(kBlankWidth);
  // "None" has its neutral LUT from the start and waits for no load, so it can be tapped at once.
  blank.object().Get<Button>()->interactable = true;
  AddIcon(*blank.thumbTemp->object().parent(), icon::kNone, kMutedText);
  // Marked directly and not through `NoteChoice`: `chosen_` stays empty, so a look from the
  // category panel can still be preselected, and no `lookChosen` goes out for a choice that nobody
  // made.
  MarkLookTile(blank);
  return blank.object();
}

Object& LookStrip::AddItem(Object& list) {
  PackSub& item = AddTile(list, "Item");
  item.loadEnded.Connect(*this, [this, &item] {
    // Once a look has been chosen, by a tap for instance, a preselected one that loads later no
    // longer replaces it.
    if (!chosen_ && IsPreselected(item)) StartRoutine(Preselect(item));
  });
  return item.object();
}

void LookStrip::NoteChoice(PackSub& item) {
  // Set before the signal goes out, so that a listener that calls `chosenTemplate` gets the new
  // look.
  chosen_ = item;
  MarkLookTile(item);
  lookChosen.Emit(item);
}

Routine LookStrip::Preselect(Handle<PackSub> item) {
  // A look that arrives late must not set in half way through a file.
  const Handle editor = engine().Find<videoOnl>();
  // Goes on at once if there is no video editor, as when a photo is edited.
  co_await Until([&] { return !editor || !editor->isExporting(); });
  item->Apply();
  NoteChoice(*item);
  // The tile's place is read after the list is complete and laid out; before that, its frame and
  // the scroll range could still change.
  co_await Until([&] { return pack_->mLoaded; });
  co_await EndOfFrame();  // so that the list has its final length
  const Rect tile = item->object().frame;
  // A tile in full view causes no jump. In a list 400 wide, a tile from 520 to 616 ends past the
  // edge; its centre is 568, so the list jumps to 368, which puts the tile in the middle.
  if (tile.right() > list_->object().size().x) list_->JumpTo(tile.centre().x - list_->object().size().x / 2);
}

}  // namespace velmix
