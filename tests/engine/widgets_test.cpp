/*
 * Lays out widgets on a screen of 200 x 400, sends it pointer, wheel and key input, and checks
 * frames, taps and values. Layout happens in a step, so the fixture's gestures step before they
 * press and once more before they release. Buttons made by the fixture write their names into a
 * shared list, which shows what was tapped and in which order.
 */
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

class Widgets : public EngineTest {
 protected:
  Widgets() { screen().Resize({200, 400}, 1); }

  Screen& screen() { return engine().screen(); }

  void Drag(Vec2 from, Vec2 to) {
    // Gives new or moved widgets their frames, without which the press would be tested against an
    // old layout.
    Step();
    screen().PointerDown(from);
    screen().PointerMove(to);
    Step();
    screen().PointerUp(to);
  }
  void Tap(Vec2 at) { Drag(at, at); }

  Button& AddButton(Object& parent, const std::string& name, Placement placement = {}) {
    auto& button = parent.AddChild(name, placement).Add<Button>();
    button.clicked.Connect([this, name] { taps.push_back(name); });
    return button;
  }

  /// Ten buttons, each a quarter of the screen high.
  ScrollList& AddList() {
    auto& list = scene().AddChild("List").Add<ScrollList>(Axis::kVertical);
    list.content = list.object().AddChild("Content");
    list.content->Add<Stack>(Axis::kVertical);
    // The content is 1000 high on a screen of 400, so it can scroll by 600.
    for (int i = 0; i < 10; ++i) AddButton(*list.content, std::to_string(i), Placement::Height(100));
    return list;
  }

  std::vector<std::string> taps;
};

TEST_F(Widgets, AStackSharesWhatFixedAndMeasuredChildrenLeave) {
  scene().Add<Stack>(Axis::kVertical, 10, Insets::All(20));
  Object& fixed = scene().AddChild("Fixed", Placement::Sized(60, 30));
  scene().AddChild("Hidden", Placement::Height(500)).SetActive(false);
  Object& flexible = scene().AddChild("Flexible", Placement::Flex());
  Object& measured = scene().AddChild("Measured");
  measured.Add<AspectFitter>(AspectFitter::Mode::kFit, 2);
  Step();
  // Inside the insets the width is 160, so the 60 wide child is centred at 20 + 50. The measured
  // one is 160 / 2 = 80 high and ends at 380. Between them, less two gaps of 10, the flexible one
  // gets 60 to 290. The hidden child takes neither room nor a gap.
  EXPECT_EQ(fixed.frame, (Rect{70, 20, 60, 30}));
  EXPECT_EQ(flexible.frame, (Rect{20, 60, 160, 230}));
  EXPECT_EQ(measured.frame, (Rect{20, 300, 160, 80}));
}

TEST_F(Widgets, ATapReachesTheTopmostThingThatCanBeSeen) {
  AddButton(scene(), "under");
  Button& over = AddButton(scene(), "over", Placement::Sized(100, 20));
  // Turned about its centre (100, 200), the button covers x from 90 to 110 and y from 150 to 250.
  // So (100, 240) hits it and (140, 200) falls to the one below.
  over.object().placement.rotation = 90;
  Tap({100, 240});
  Tap({140, 200});
  Drag({100, 200}, {190, 200});
  over.interactable = false;
  // Adds no tap: a button that can't be used still covers what lies under it.
  Tap({100, 200});
  EXPECT_THAT(taps, ElementsAre("over", "under"));
}

TEST_F(Widgets, EscapeStopsAtTheTopmostPage) {
  AddButton(scene(), "leave").goesBack = true;
  Object& dialog = scene().AddChild("Dialog");
  dialog.Add<Blocker>();
  // The dialog has no way back yet, and its blocker keeps the key from "leave", so nothing is
  // tapped.
  screen().KeyDown(KeyCode::kEscape);
  AddButton(dialog, "dismiss").goesBack = true;
  screen().KeyDown(KeyCode::kEscape);
  dialog.SetActive(false);
  screen().KeyDown(KeyCode::kEscape);
  EXPECT_THAT(taps, ElementsAre("dismiss", "leave"));
}

TEST_F(Widgets, ADragScrollsAListInPlaceOfTappingAndJitterDoesNot) {
  ScrollList& list = AddList();
  Drag({50, 350}, {50, 100});
  EXPECT_EQ(list.offset(), 250);
  list.JumpTo(250);
  Drag({50, 20}, {52, 22});
  // The pointer moves by two units, which still counts as a tap. At offset 250, y 20 is 270 in the
  // content, which is button 2.
  EXPECT_THAT(taps, ElementsAre("2"));

  list.Reveal(list.content->child(9));
  Step();
  EXPECT_EQ(screen().VisibleRect(list.content->child(9)), (Rect{0, 300, 200, 100}));
  EXPECT_TRUE(screen().VisibleRect(list.content->child(0)).empty());
}

TEST_F(Widgets, APullPastTheEndIsReportedAndSpringsBack) {
  ScrollList& list = AddList();
  float lowest = 1;
  list.scrolled.Connect([&](Vec2 position) { lowest = std::min(lowest, position.y); });
  Step();
  screen().Wheel({50, 50}, {0, -5000});
  Advance(1);
  // Position 0 is the end of the content, and the wheel stops there, however far it is turned.
  EXPECT_EQ(lowest, 0);

  Drag({50, 350}, {50, 150});
  // A drag, unlike the wheel, can pull beyond the end, and the list reports positions below 0
  // until it has sprung back.
  EXPECT_LT(lowest, -0.2f);
  Advance(1);
  EXPECT_EQ(list.offset(), list.range());
}

TEST_F(Widgets, RangeHandlesLandOnValuesAndNeverCross) {
  auto& range = scene().Add<RangeSlider>();
  range.maxValue = 10;
  range.SetValues(0, 10);
  Step();
  Drag(range.PointOf(0), range.PointOf(1.5f));
  Drag(range.PointOf(10), range.PointOf(4));
  EXPECT_EQ(std::pair(range.lowValue(), range.highValue()), std::pair(1.5f, 4.f));

  Drag(range.PointOf(1.5f), {500, 0});
  // The pointer goes far beyond the track, but the low handle stops at the high one.
  EXPECT_EQ(std::pair(range.lowValue(), range.highValue()), std::pair(4.f, 4.f));
}

TEST_F(Widgets, ADragEndsWhenItsReleaseIsLostOrItsWidgetIsHidden) {
  auto& slider = scene().AddChild("Slider", Placement::Top(40)).Add<Slider>();
  int releases = 0;
  slider.released.Connect([&] { ++releases; });
  Step();
  screen().PointerDown({100, 20});
  // The first press was never released. A new press, here outside the slider, ends the old drag.
  Tap({100, 300});
  EXPECT_EQ(releases, 1);

  screen().PointerDown({100, 20});
  slider.object().SetActive(false);
  screen().PointerUp({100, 20});
  // Hiding the slider gave the second release, and the pointer going up afterwards adds none.
  EXPECT_EQ(releases, 2);
  EXPECT_FALSE(slider.dragging());
}

TEST_F(Widgets, ADragAreaThatIsHiddenInMidPressIsReleasedOnce) {
  auto& area = scene().AddChild("Area").Add<DragArea>();
  int releases = 0;
  area.released.Connect([&](const PointerEvent&) { ++releases; });
  Step();
  screen().PointerDown({10, 10});
  area.object().SetActive(false);
  EXPECT_EQ(releases, 1);
  area.object().SetActive(true);
  screen().PointerUp({10, 10});
  EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, AFieldEditsWholeCharactersUpToItsLimit) {
  auto& text = scene().Add<Text>();
  auto& field = scene().Add<InputField>();
  field.textComponent = text;
  field.maxBytes = 6;
  field.Activate();
  screen().TextInput("aé\tb");
  screen().KeyDown(KeyCode::kLeft);
  screen().KeyDown(KeyCode::kBackspace);
  screen().TextInput("日本");
  // The tab is dropped and backspace takes both bytes of é, which leaves "ab" with the caret
  // before b. The first character adds 3 bytes, 5 in all; the second would make 8, over the limit
  // of 6.
  EXPECT_EQ(text.text, "a日b");
}

TEST_F(Widgets, TheScreenIsRecordedAnewOnlyWhenItLooksDifferent) {
  auto& box = scene().Add<Box>(kWhite);
  EXPECT_TRUE(screen().Record());
  box.color = kWhite;
  // Setting the same colour again is no change, since what would be drawn is compared.
  EXPECT_FALSE(screen().Record());
  box.color = kBlack;
  EXPECT_TRUE(screen().Record());
}

TEST(RichText, FollowsNestedTagsAndShowsAllElseAsTyped) {
  const Color accent = Color::Hex(0x3FDAC3);
  // Tag sizes are scaled, 40 * 0.5 = 20, while the base size 16 is taken as it is. The last
  // </size> closes nothing, so it is shown as text.
  EXPECT_THAT(ParseRichText("<size=40><color=#3FDAC3>Warm</color></size>\n<b>1 < 2</size>", 16, 0.5f),
              ElementsAre(TextRun{"Warm", 20, accent}, TextRun{"\n<b>1 < 2</size>", 16}));
}

}  // namespace
}  // namespace velmix
