#include "desktop/qt/qt_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <optional>

#include "desktop/qt/qt_painter.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/window.h"
#include "engine/base/clock.h"
#include "engine/ui/button.h"
#include "tests/journey/runner/virtual_display.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using Texts = std::vector<std::string>;

/// An X server of its own, and Qt on it, for the whole program: Qt starts only once.
class OnADisplay final : public testing::Environment {
 public:
  void SetUp() override {
    display.emplace();
    for (const std::string& variable : display->Environment()) {
      const auto equals = variable.find('=');
      qputenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str());
    }
    // The dialog is Qt's own, whatever desktop runs the tests, and keeps its settings to itself. D-Bus is
    // named a bus that isn't there: given none, it would start one for this display.
    for (const char* variable : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
      qunsetenv(variable);
    own.emplace();
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + *own / "no-bus").c_str());
    qputenv("XDG_CONFIG_HOME", own->path().c_str());
    qt.emplace("velmix-tests", QtRuntime::Display::kDesktop);
  }

  void TearDown() override {
    qt.reset();
    own.reset();
    display.reset();
  }

  std::optional<VirtualDisplay> display;
  /// The settings and a bus, of nobody else.
  std::optional<TempFolder> own;
  std::optional<QtRuntime> qt;
};

auto* const kScreen = static_cast<OnADisplay*>(testing::AddGlobalTestEnvironment(new OnADisplay));

/// An app's window that is a button all over, with the real dialog above it, worked through the X server.
class RealFileDialog : public EngineTest {
 protected:
  RealFileDialog() {
    host.clock = &realTime;
    host.painter = &painter;
  }

  void SetUp() override {
    scene().Add<Button>().clicked.Connect([this] { ++clicks; });
    window.emplace(engine(), Window::Options{.title = "App", .size = Size{400, 600}});
    ASSERT_TRUE(FramesUntil([] { return display().ShownWindow("App") != 0; }));
  }

  void TearDown() override {
    window.reset();
    EngineTest::TearDown();
  }

  static const VirtualDisplay& display() { return *kScreen->display; }

  /// Runs the app's frames until the condition holds, for half a minute at most.
  bool FramesUntil(const std::function<bool()>& condition) {
    for (const SystemClock waited; !condition(); window->RunFrame(0.01)) {
      if (waited.Now() > 30) return false;
    }
    return true;
  }

  SystemClock realTime;
  QtPainter painter{folders().resources};
  std::optional<Window> window;
  int clicks = 0;
};

TEST_F(RealFileDialog, APathTypedAndEnteredLeavesNothingOverTheAppAndTheNextClickReachesIt) {
  const std::string photo = temp.Write("photos/red.png", "");
  QtFileDialog dialog;
  std::optional<Texts> answer;
  dialog.Open({.mime = "image/*"}, [&](Texts paths) { answer = std::move(paths); });
  ASSERT_TRUE(FramesUntil([] { return qobject_cast<QFileDialog*>(QApplication::activeWindow()); }));

  display().Type(photo);
  // As a person would, it waits until the whole name is in and its list of completions shows, which comes
  // once the folder has been read.
  ASSERT_TRUE(FramesUntil([&] {
    const auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return name && name->text().toStdString() == photo && display().ShownTitles().size() == 3;
  }));
  EXPECT_THAT(display().ShownTitles(), testing::ElementsAre("App", "Choose a photo", testing::_));
  display().Press("Return");
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, Texts{photo});

  EXPECT_TRUE(FramesUntil([] { return display().ShownTitles() == Texts{"App"}; }))
      << testing::PrintToString(display().ShownTitles());
  display().Click(display().ShownWindow("App"), 200, 300);
  EXPECT_TRUE(FramesUntil([&] { return clicks == 1; }));

  // The next dialog opens where the typed path led, though the dialog itself never went there.
  dialog.Open({.mime = "image/*"}, [&](Texts paths) { answer = std::move(paths); });
  const QFileDialog* next = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (next = qobject_cast<QFileDialog*>(QApplication::activeWindow())); }));
  EXPECT_EQ(next->directory().absolutePath().toStdString(), temp / "photos");
}

}  // namespace
}  // namespace velmix
