/*
 * Builds the album's pages and hands their parts to the picker, which drives them. `AddAlbum`
 * makes the list page, the empty page and the player, then sets `photoPrefab`, the recipe for one
 * item with its links to the player and the picker. Scrolling, the wheel at the list's end and a
 * button all ask for older videos through `checkScrollAlbum`. The two pages are never destroyed
 * here, only hidden, so the picker can show them again.
 */
#include "app/album/album.h"

#include "app/ads/advertising.h"
#include "app/album/movie_page.h"
#include "app/home/covers_home.h"
#include "app/services.h"
#include "app/theme/panels.h"
#include "editor/album/album_item.h"
#include "editor/picker/media_picker.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kWidestPage = 720;
/// For `checkScrollAlbum`: what the wheel and the button count as.
constexpr Vec2 kFullPull{0, -1};

/// A desktop has no motor, so the item itself shakes.
Routine Shake(Object& item) {
  // Six steps of 0.03 s, about 0.18 s in all, with rotations of -2, 2, -1.5, 1.5, -0.5 and 0. The
  // closing 0 matters: it leaves the item upright.
  for (const float offset : {-4.f, 4.f, -3.f, 3.f, -1.f, 0.f}) {
    item.placement.rotation = offset / 2;
    co_await Seconds(0.03);
  }
}

// Gives the item a hidden panel to show through `deletePanel`. "Delete" calls `holdDelete`, while
// "Keep" just hides the panel again.
void AddDeleteOffer(preThumb& item) {
  Object& offer = AddColumn(item.object(), "DeleteOffer", {}, 4, Insets::All(kGap));
  offer.Get<Stack>()->justify = Align::kCentre;
  offer.Add<Box>(kSurface, kRadius);
  offer.SetActive(false);
  AddButton(offer, "Delete", {"Delete", icon::kTrash, ButtonKind::kDanger, 40})
      .clicked.Connect(item, &preThumb::holdDelete);
  AddButton(offer, "Keep", {.label = "Keep", .height = 40}).clicked.Connect([&offer] {
    offer.SetActive(false);
  });
  item.deletePanel = offer;
}

preThumb& AddItem(Object& list, Pictra& pictra) {
  auto& item = list.AddChild("Item").Add<preThumb>(pictra);
  item.mThumb = AddPicture(item.object(), "Thumbnail");
  // The image sits inside a frame. What follows is added to that frame, as siblings of the image,
  // and so is layered with it.
  Object& frame = *item.mThumb->object().parent();
  // Behind the image, so it shows only as long as no thumbnail covers it.
  AddIcon(frame, icon::kVideo, kMutedText, 32).object().SetSiblingIndex(0);

  // The whole width, so that the longest durations fit in the narrowest cell.
  Object& foot = AddRow(frame, "Foot", Placement::Bottom(kTouch), 4, Insets::Sides(12));
  // Shades from clear at the top to dark at the bottom, which keeps the text readable on a light
  // picture.
  foot.Add<Box>(kTransparent).colorBottom = kBlack.WithAlpha(0.75f);
  AddLine(foot, "", kCaption, Placement::Flex()).color = kText;
  // For a click that is slower than the tap which the item itself takes.
  Button& play = AddIconButton(frame, "Play", icon::kPlay);
  play.object().placement = Placement::At({1, 0}, {kTouch, kTouch});
  // Under the icon, which a light picture would hide.
  Object& disc = play.object().AddChild("Disc", Placement::Sized(32, 32));
  disc.Add<Box>(kShade, kPill);
  disc.SetSiblingIndex(0);
  play.clicked.Connect(item, &preThumb::openVid);

  // After the picture and the play button, so that the offer lies over both.
  AddDeleteOffer(item);
  item.vibrate.Connect([&item] { item.StartRoutine(Shake(item.object())); });
  return item;
}

/// Returns the page's column, below its top bar.
Object& AddAlbumFrame(Object& scene, std::string name) {
  // Callers that need the page itself take the column's parent.
  Object& page = AddPage(scene, std::move(name));
  page.Add<CoversHome>();
  Object& column = AddColumn(page, "Column", {}, 0, {.bottom = kMargin});
  column.Add<MaxWidth>(kWidestPage);
  AddTopBar(column, "Album").back.clicked.Connect([&page] { page.SetActive(false); });
  return column;
}

/// Shows its button while there is a further page.
class MoreOffer final : public Component {
 public:
  MoreOffer(pickVideo& picker, Button& button) : picker_(picker), button_(button) {}

 private:
  void Update() override { button_->object().SetActive(picker_->loaded); }

  Handle<pickVideo> picker_;
  Handle<Button> button_;
};

ScrollList& AddListPage(Object& scene, pickVideo& picker) {
  Object& column = AddAlbumFrame(scene, "AlbumPage");
  picker.albumPhoto = column.parent();
  AddLine(AddColumn(column, "Hint", {}, 0, {kMargin, 0, kMargin, 12}),
          "Tap a video to play it. Hold it to delete it.", kMuted);

  ScrollList& list = AddScrollList(column, "Videos", Axis::kVertical, Placement::Flex());
  list.content->Add<Grid>(112.f, kGap, Insets::Sides(kMargin));
  list.scrolled.Connect(picker, &pickVideo::checkScrollAlbum);
  list.wheeledPastEnd.Connect(picker, [&picker] { picker.checkScrollAlbum(kFullPull); });

  Button& more = AddButton(column, "MoreVideos", {.label = "Show older videos", .kind = ButtonKind::kQuiet});
  more.clicked.Connect(picker, [&picker] { picker.checkScrollAlbum(kFullPull); });
  // On the column, not on the button: an inactive object gets no updates, so a button that had
  // hidden itself could not come back.
  column.Add<MoreOffer>(picker, more);
  // On the page, because a child of the column would take up room in its stack.
  picker.activityIndicator = AddSpinner(*column.parent());
  return list;
}

void AddEmptyPage(Object& scene, pickVideo& picker, Services& services) {
  Object& column = AddAlbumFrame(scene, "EmptyAlbum");
  picker.emptyPanel = column.parent();
  ListStatus::AddTo(column, "Reason", icon::kAlbum, Placement::Flex())
      .ShowReason("Nothing here yet. The videos that you export appear in this album.");
  // With advertising switched off, the foot is just an empty column.
  AddStartNativePlace(AddColumn(column, "Foot", {}, 0, Insets::Sides(kMargin)), services);
}

}  // namespace

void AddAlbum(Object& scene, pickVideo& picker, Services& services) {
  ScrollList& list = AddListPage(scene, picker);
  AddEmptyPage(scene, picker, services);
  MoviePage& movie = MoviePage::AddTo(scene);

  // Runs long after `AddAlbum` has returned, and captures by reference. That holds because each
  // captured name is itself a reference, but `services`, the list and the movie page must outlive
  // the picker's use of the prefab.
  picker.photoPrefab = [&](Object& parent) -> Object& {
    preThumb& item = AddItem(parent, services.pictra);
    item.playFullScreen.Connect(movie, &MoviePage::Play);
    item.deleted.Connect(picker, [&picker, &list] {
      // While other items are left, the page stays as it is. After the last one it is hidden and
      // the folder opened again, so that the user isn't left with a blank list.
      if (list.content->childCount() > 0) return;
      picker.albumPhoto->SetActive(false);
      picker.openFolder();
    });
    return item.object();
  };
}

}  // namespace velmix
