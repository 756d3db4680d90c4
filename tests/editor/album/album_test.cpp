/*
 * Runs the album page on files in a temporary folder and checks which items it lists and how an
 * item reads a press. The fixture wires up by hand the panels, the scroll list and the item
 * factory that the picker works with. Export writes files, Open and Pull make the picker load, and
 * both return the item names joined into one string, so a single comparison covers content, order
 * and duplicates. Signals from the items collect in outcome.
 */
#include "editor/album/album_item.h"
#include "editor/gallery/pictra.h"
#include "editor/picker/media_picker.h"
#include "engine/io/files.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

struct NoAnalytics final : Analytics {
  void SetCollectionEnabled(bool) override {}
  void LogEvent(std::string_view, const std::vector<Parameter>&) override {}
};

/// The gallery can read none of the files, so no item gets a thumbnail.
class Album : public EngineTest {
 protected:
  Album() {
    for (auto* panel : {&picker.albumPhoto, &picker.emptyPanel, &picker.activityIndicator}) {
      *panel = scene().AddChild("Panel");
      (*panel)->SetActive(false);
    }
    // The picker's list and the fixture share this object, so the tests read the very items that
    // the picker adds.
    content = picker.albumPhoto->Add<ScrollList>(Axis::kVertical).content =
        picker.albumPhoto->AddChild("Items");
    picker.photoPrefab = [this](Object& parent) -> Object& {
      auto& item = parent.AddChild("Item").Add<preThumb>(pictra);
      item.mThumb = item.object().Add<RawImage>();
      item.object().Add<Text>();
      item.deletePanel = item.object().AddChild("Delete");
      // Appending rather than assigning makes a signal that fires twice show up as "playplay".
      item.playFullScreen.Connect([this](const std::string&) { outcome += "play"; });
      item.vibrate.Connect([this] { outcome += "vibrate"; });
      return item.object();
    };
  }

  // Each character becomes an empty file of that name: "abc" writes three files.
  void Export(std::string_view names) {
    for (const char name : names) temp.Write(std::string("home/DCIM/Velmix/") + name, "");
  }

  /// The items' file names, once the page has loaded.
  std::string Shown() {
    EXPECT_TRUE(StepUntil([this] { return !picker.activityIndicator->activeSelf(); }));
    std::string names;
    for (const preThumb* item : content->GetAllInChildren<preThumb>()) names += LastSegment(item->path);
    return names;
  }
  std::string Open() {
    picker.openFolder();
    return Shown();
  }
  // Reports the same position twice, as a list held past its end would, and the second report must
  // not bring another page.
  std::string Pull(float position = -0.2f) {
    picker.checkScrollAlbum({0, position});
    picker.checkScrollAlbum({0, position});
    return Shown();
  }

  ScriptedGallery gallery;
  NoAnalytics analytics;
  // Pictra takes the gallery, and the picker takes Pictra and the analytics, so the order of these
  // members matters.
  Pictra pictra{engine(), gallery};
  pickVideo& picker = scene().Add<pickVideo>(pictra, analytics);
  Handle<Object> content;
  std::string outcome;
};

TEST_F(Album, ShowsEachFileOnceThroughPullsDeletesAndReopenings) {
  EXPECT_EQ(Open(), "");
  EXPECT_TRUE(picker.emptyPanel->activeSelf());

  Export("abcdefghijklmnopqrs");
  // A page holds 8 items, the last written first: 19 files give s down to l.
  EXPECT_EQ(Open(), "srqponml");
  EXPECT_EQ(Pull(-0.1f), "srqponml");
  // Child 1 is r, the second from the top. The 7 items left and one page of 8 make the 15 expected
  // below, and a, b and c stay unloaded.
  content->child(1).Get<preThumb>()->holdDelete();
  EXPECT_FALSE(FileExists(temp / "home/DCIM/Velmix/r"));
  EXPECT_EQ(Pull(), "sqponmlkjihgfed");

  // The new file doesn't go to the top: reopening keeps the 15 items in place and appends the 4
  // not shown yet, z before c, b and a. After that neither a pull nor a reopening adds anything.
  Export("z");
  EXPECT_EQ(Open(), "sqponmlkjihgfedzcba");
  EXPECT_EQ(Pull(), "sqponmlkjihgfedzcba");
  EXPECT_EQ(Open(), "sqponmlkjihgfedzcba");
}

TEST_F(Album, TellsATapFromAHoldAndJitterFromAMove) {
  Export("a");
  Open();
  Step();
  const Object& offer = *content->GetInChildren<preThumb>()->deletePanel;
  struct Case {
    double seconds;
    float moved;
    std::string outcome;
  };
  // A press of 0.05 s is a tap and one of 0.6 s a hold, while 0.3 s is neither. A move of 2 is
  // forgiven, but 5 cancels both. The hold that works comes last because it leaves the delete
  // panel open for the check after the loop.
  for (const Case& c : {Case{0.05, 2, "play"}, Case{0.05, 5, ""}, Case{0.3, 0, ""}, Case{0.6, 5, ""},
                        Case{0.6, 2, "vibrate"}}) {
    outcome.clear();
    engine().screen().PointerDown({100, 100});
    engine().screen().PointerMove({100 + c.moved, 100});
    Advance(c.seconds);
    engine().screen().PointerUp({100 + c.moved, 100});
    EXPECT_EQ(outcome, c.outcome) << c.seconds << " s, " << c.moved;
    EXPECT_EQ(offer.activeSelf(), c.outcome == "vibrate");
  }
  engine().screen().Focus(nullptr);
  EXPECT_FALSE(offer.activeSelf());
}

}  // namespace
}  // namespace velmix
