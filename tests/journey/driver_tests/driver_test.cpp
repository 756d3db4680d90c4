/*
 * Runs small driver scripts in process, against a scene that each test builds itself, and compares
 * the taps, the control values and the failure text that come of them. A test adds its objects to
 * scene() and hands the steps to FailureOf, which opens a new Window and Driver for that one
 * script. Scene, dialog and `taps` outlast the script, so a test can run several in a row, and
 * each starts from what the last one left. Buttons and picked paths write to the same list, whose
 * order is therefore the order of events.
 */
#include "tests/journey/driver/driver.h"

#include <fcntl.h>

#include "app/theme/panels.h"
#include "common/notice.h"
#include "desktop/qt/window.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "platform/posix/descriptor.h"
#include "tests/journey/driver/ear.h"
#include "tests/journey/driver/script.h"
#include "tests/journey/driver/scripted_dialog.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// For a step that is meant never to end.
constexpr double kBriefly = 0.3;

class Driving : public QtEngineTest {
 protected:
  Driving() {
    host.clock = &realTime;
    engine().kept().Get<Notice>()->Destroy();
    AddNoticeView(engine().kept());
  }

  /// Empty if the script runs to its end.
  std::string FailureOf(std::string_view steps, double stepLimit = 120) {
    // Script gets only the bare descriptor number, so its owner is declared first: locals are
    // destroyed in reverse, and the file closes after Script and Driver are gone.
    const Descriptor file(open(temp.Write("script", steps).c_str(), O_RDONLY));
    Script script(file.get());
    Window window(engine(), {.size = Size{400, 600}});
    Driver driver(engine(), window, dialog, ear, script);
    driver.stepLimitSeconds = stepLimit;
    const auto outcome = driver.Run([](const std::string&) {});
    return outcome ? "" : outcome.error().message;
  }

  Button& AddTapped(Object& parent, std::string name, Placement placement, std::string mark) {
    auto& button = parent.AddChild(std::move(name), placement).Add<Button>();
    // The mark is copied into the handler, which runs long after this call has returned.
    button.clicked.Connect([this, mark] { taps.push_back(mark); });
    return button;
  }

  // Returns the scrolled content and not the list, so what a caller adds moves with the list.
  // "Looks/4" still finds it, as a name matches at any depth below "Looks".
  static Object& AddList(Object& parent, std::string name, Axis axis, Placement placement) {
    Object& list = parent.AddChild(std::move(name), placement);
    Object& content = list.AddChild("Content");
    content.Add<Stack>(axis);
    list.Add<ScrollList>(axis).content = content;
    return content;
  }

  // The constructor gives host.clock this address, so it must live as long as the fixture does.
  SystemClock realTime;
  ScriptedDialog dialog;
  Ear ear;
  std::vector<std::string> taps;
};

TEST_F(Driving, CountsItemsAndScrollsToThem) {
  Object& page = AddList(scene(), "Page", Axis::kVertical, {});
  // Taller than the window's 600, this puts the strip out of view, so that reaching an item takes
  // scrolling the page as well as the strip.
  page.AddChild("Space", Placement::Height(900));
  Object& strip = AddList(page, "Looks", Axis::kHorizontal, Placement::Height(80));
  AddTapped(strip, "Blank", Placement::Width(80), "blank");
  // Inactive, so it must not count: were it the first "Item", each tap below would land one too
  // early.
  AddTapped(strip, "Item", Placement::Width(80), "template").object().SetActive(false);
  for (int i = 1; i <= 12; ++i) {
    AddTapped(strip, "Item", Placement::Width(80), std::to_string(i));
    if (i % 3 == 0) AddTapped(strip, "Advertisement", Placement::Width(80), "ad");
  }
  // The name itself holds a "/", so "Page/Tools/Trim" has to be read as "Tools/Trim" within
  // "Page".
  AddTapped(page, "Tools/Trim", Placement::Height(40), "trim");
  page.AddChild("Space", Placement::Height(900));

  EXPECT_EQ(
      FailureOf("wait Looks/12\ntap Looks/11\n\n# back\ntap Looks/0\ntap Page/Looks/4\ntap Page/Tools/Trim"),
      "");
  EXPECT_THAT(taps, ElementsAre("11", "blank", "4", "trim"));
  EXPECT_THAT(FailureOf("wait Looks/13", kBriefly), HasSubstr("not done"));
}

TEST_F(Driving, TapsOnlyWhatIsOnTopAndEnabled) {
  AddTapped(scene(), "Back", Placement::Top(40), "under");
  AddTapped(scene(), "Home", Placement::Bottom(40), "home");
  Object& page = AddPage(scene(), "Page");
  page.SetActive(true);
  // AddTapped's own handler was connected before this one that hides the page. Afterwards "Back"
  // means the button beneath, hence "over" and then "under".
  AddTapped(page, "Back", Placement::Top(40), "over").clicked.Connect([&] { page.SetActive(false); });
  AddTapped(page, "Export", Placement::Sized(80, 40), "export").interactable = false;

  EXPECT_EQ(FailureOf("gone Home"), "");
  // The report lists what can be reached: neither Home nor the lower Back, both of which the page
  // covers.
  EXPECT_THAT(FailureOf("tap Home", kBriefly), HasSubstr("controls: Back, Export (disabled)"));
  EXPECT_THAT(FailureOf("tap Export", kBriefly), HasSubstr("not done"));
  EXPECT_THAT(taps, IsEmpty());
  EXPECT_EQ(FailureOf("tap Back\ngone Page\nwait Home\ntap Back"), "");
  EXPECT_THAT(taps, ElementsAre("over", "under"));
}

TEST_F(Driving, DragsHandlesToTheVeryValue) {
  auto& strength = scene().AddChild("Strength", Placement::Top(40)).Add<Slider>();
  auto& trim = scene().AddChild("Trim", Placement::Bottom(40)).Add<RangeSlider>();
  trim.maxValue = 29.97f;
  // The pairs are a common range, handles 0.001 apart, handles on one spot, and the full range.
  // From the first to the second the low handle must go past 4, where the high one stood.
  for (const auto& [low, high] : {std::pair{1.5f, 4.f}, {20.25f, 20.251f}, {20.25f, 20.25f}, {0.f, 29.97f}}) {
    EXPECT_EQ(FailureOf(fmt::format("set Trim {} {}\nset Strength {}", low, high, 0.8)), "");
    EXPECT_EQ(std::tuple(trim.lowValue(), trim.highValue(), strength.value()), std::tuple(low, high, 0.8f));
  }
  EXPECT_THAT(FailureOf("set Trim 3"), HasSubstr("takes 2"));
  EXPECT_THAT(FailureOf("set Strength 2", kBriefly), HasSubstr("not done"));
  // Puts the value back whenever it changes, so the handle can never stay at 0.1, and the failure
  // names where it stopped.
  strength.changed.Connect([&](float) { strength.SetValue(0.5f); });
  EXPECT_THAT(FailureOf("set Strength 0.1"), HasSubstr("stopped at 0.5"));
}

TEST_F(Driving, ANoticeFailsTheJourneyUnlessTheNextStepWaitsForIt) {
  AddTapped(scene(), "Import", {}, "").clicked.Connect([&] { ShowNotice(engine(), "Not a cube"); });
  EXPECT_EQ(FailureOf("tap Import\nwait Notice\nsee a cube\ntap Import\nwait Notice"), "");
  // Unannounced at the end of the script, announced one step too late, and met by a wait for
  // something else.
  for (const char* steps :
       {"tap Import", "tap Import\nwait Import\nwait Notice", "tap Import\nwait Result"}) {
    EXPECT_THAT(FailureOf(steps), HasSubstr("Notice says: Not a cube")) << steps;
  }
  // One notice answers one wait. The second would need another tap on Import.
  EXPECT_THAT(FailureOf("tap Import\nwait Notice\nwait Notice", kBriefly), HasSubstr("not done"));
}

TEST_F(Driving, PicksAndTypesTextAsItStands) {
  auto& field = scene().AddChild("Field", Placement::Top(40)).Add<InputField>();
  field.textComponent = field.object().Add<Text>();
  // Two dialogs stand open before the script starts, and the picks answer them in turn.
  for (int i = 0; i < 2; ++i)
    dialog.Open({}, [&](const auto& paths) { taps.push_back(paths.empty() ? "cancelled" : paths[0]); });
  EXPECT_EQ(FailureOf("pick /a\\nb \\\\n >.cube \npick\ntap Field\ntype  two  words!\nkey backspace"), "");
  EXPECT_THAT(taps, ElementsAre("/a\nb \\n >.cube ", "cancelled"));
  EXPECT_EQ(field.textComponent->text, " two  words");
  EXPECT_THAT(FailureOf("tip Field"), HasSubstr("no such step"));
}

}  // namespace
}  // namespace velmix
