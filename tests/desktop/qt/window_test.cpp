/*
 * Opens a real Qt window on the engine and checks what native events do to the widgets and what
 * reaches the display. SetUp shows a 400 by 600 window, and each test then changes the scene or
 * sends events to the QWindow. Input is checked straight after it is sent, while painting,
 * scrolling and pausing are checked after calls of RunFrame. The clock is a real one, so the tests
 * that wait for an effect run frames in a loop with a time limit.
 */
#include "desktop/qt/window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

class InAWindow : public QtEngineTest {
 protected:
  void SetUp() override {
    host.clock = &realTime;
    scene().Add<Box>(Color::Hex(0x202020));
    window.emplace(engine(), Window::Options{.size = Size{400, 600}});
    while (!Native().isExposed()) window->RunFrame(0.01);
  }

  void TearDown() override {
    // The window was built on engine(), so it has to go before the base class tears down.
    window.reset();
    QtEngineTest::TearDown();
  }

  // Needs an open window, as front() of an empty list is undefined, and takes the one under test
  // to be the first top-level window.
  static QWindow& Native() { return *QGuiApplication::topLevelWindows().front(); }
  // sendEvent delivers before it returns and doesn't take ownership, so a temporary event will do.
  static void Send(QEvent&& event) { QGuiApplication::sendEvent(&Native(), &event); }
  static void Click(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    Send(QMouseEvent(QEvent::MouseButtonPress, at, at, button, button, {}));
    // By the time of the release the button is no longer held, hence the empty set of buttons.
    Send(QMouseEvent(QEvent::MouseButtonRelease, at, at, button, {}, {}));
  }
  static void Press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {},
                    bool held = false) {
    Send(QKeyEvent(QEvent::KeyPress, key, modifiers, text, held));
  }

  SystemClock realTime;
  std::optional<Window> window;
};

TEST_F(InAWindow, PaintsOnlyWhatHasChangedAndMissesNothing) {
  Object& card = scene().AddChild("Card", Placement::Sized(100.3f, 60));
  card.Add<Mask>(16);
  card.Add<Box>(Color::Hex(0xFF8000));
  Text& text = card.AddChild("Title").Add<Text>("Jiffy");
  scene().AddChild("Veil", Placement::Sized(60, 200)).Add<Box>(kWhite.WithAlpha(0.3f), 20);
  const std::function<void()> changes[] = {
      [] {},
      [&] { text.text = "A longer title"; },
      [&] {
        card.placement.position = {33.4f, -20};
      },
      [&] {
        text.poses = {{.offset = {5, 9}, .scale = 3}};
      },
      [&] { card.SetActive(false); },
      [&] { Native().resize(380, 620); },
  };
  // The first change does nothing, so its round checks the objects added above. In each round the
  // window's own picture must equal a fresh capture of the whole screen byte for byte, and so must
  // the pixels grabbed from the display.
  for (const auto& change : changes) {
    SCOPED_TRACE(&change - changes);
    change();
    window->RunFrame(0);
    const Bitmap& shown = window->Picture();
    const Bitmap whole = engine().screen().Capture();
    EXPECT_TRUE(AsText(shown.bytes()) == AsText(whole.bytes()));
    // RGBX8888 has four bytes a pixel, the last of them 255, so the bytes can match only while the
    // captured picture is opaque.
    const QImage onDisplay =
        Native().screen()->grabWindow(Native().winId()).toImage().convertToFormat(QImage::Format_RGBX8888);
    EXPECT_TRUE(AsText(ByteView(onDisplay.bits(), onDisplay.sizeInBytes())) == AsText(whole.bytes()));
  }
  EXPECT_EQ(engine().screen().size(), (Vec2{380, 620}));

  const int painted = window->paintCount();
  for (int i = 0; i < 3; ++i) window->RunFrame(0.02);
  EXPECT_EQ(window->paintCount(), painted);
}

TEST_F(InAWindow, HurriedFramesOutrunThePaints) {
  Box& box = *scene().Get<Box>();
  const int paintedBefore = window->paintCount();
  const double start = realTime.Now();
  for (int frame = 0; frame < 300; ++frame) {
    // A new colour each time gives every frame something to paint.
    box.color.r = static_cast<float>(frame) / 300;
    engine().Hurry();
    window->RunFrame();
  }
  // The limit follows real time, not frames: if the 300 frames take half a second, at most 0.5 *
  // 60 + 2 = 32 paints are allowed.
  EXPECT_LE(window->paintCount() - paintedBefore, (realTime.Now() - start) * 60 + 2);
}

TEST_F(InAWindow, PointerWheelAndKeysReachTheWidgets) {
  Object& list = scene().AddChild("List");
  auto& scroll = list.Add<ScrollList>(Axis::kVertical);
  scroll.content = list.AddChild("Content");
  scroll.content->Add<Stack>(Axis::kVertical);
  scroll.content->AddChild("Tall", Placement::Height(2000));
  Object& top = scene().AddChild("Field", Placement::Top(50));
  auto& field = top.Add<InputField>();
  field.textComponent = top.Add<Text>();
  auto& back = scene().AddChild("Back", Placement::Bottom(50)).Add<Button>();
  back.goesBack = true;
  int backs = 0;
  back.clicked.Connect([&] { ++backs; });
  window->RunFrame(0);

  // The point is in the bottom 50 of 600, on the button. Of the four inputs two count, the left
  // click and the first Escape; the right click and the repeat of a held key add nothing.
  Click({10, 590});
  Click({10, 590}, Qt::RightButton);
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape, {}, {}, true);
  EXPECT_EQ(backs, 2);

  Click({10, 10});
  Press(Qt::Key_A, "ä");
  // The b is typed only to be erased. Ctrl+S and Ctrl+V carry text too, which must not end up in
  // the field.
  Press(Qt::Key_B, "b");
  Press(Qt::Key_Backspace, "\b");
  Press(Qt::Key_S, "s", Qt::ControlModifier);
  QGuiApplication::clipboard()->setText("pasted");
  Press(Qt::Key_V, "\x16", Qt::ControlModifier);
  QInputMethodEvent composed;
  composed.setCommitString("色");
  Send(std::move(composed));
  EXPECT_EQ(field.textComponent->text, "äpasted色");

  // An angle of -120 is one notch of a wheel turned down. The scroll must come to rest at exactly
  // 96, and the time limit turns a miss into a failed check instead of an endless loop.
  Send(QWheelEvent({10, 300}, {10, 300}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false));
  while (scroll.offset() != 96 && realTime.Now() < 60) window->RunFrame();
  EXPECT_EQ(scroll.offset(), 96);
}

TEST_F(InAWindow, MinimisingPausesAndClosingEnds) {
  window->SetMinimised(true);
  window->RunFrame(0);
  EXPECT_TRUE(engine().paused());
  // Pausing is expected within one frame, but resuming may take several.
  window->SetMinimised(false);
  while (engine().paused() && realTime.Now() < 60) window->RunFrame(0.01);
  EXPECT_FALSE(engine().paused());

  EXPECT_TRUE(window->RunFrame(0));
  Native().close();
  EXPECT_FALSE(window->RunFrame());
}

}  // namespace
}  // namespace velmix
