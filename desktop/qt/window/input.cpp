/*
 * Turns Qt events into calls on the engine's screen. DeliverInput picks a helper by the event's
 * type, and the helper translates positions, distances or keys and calls the screen before it
 * returns. Nothing is kept from one event to the next. The result tells whether the kind of event
 * is dealt with here, not whether the screen had a use for it: a key press that means nothing
 * still gives true.
 */
#include "desktop/qt/window/input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "engine/ui/screen.h"
#include "engine/ui/widget.h"

namespace velmix {
namespace {

// Searched before a key's text is looked at, because keys such as Return and Backspace also carry
// a control character as text.
constexpr std::pair<Qt::Key, KeyCode> kKeys[] = {{Qt::Key_Escape, KeyCode::kEscape},
                                                 {Qt::Key_Back, KeyCode::kEscape},
                                                 {Qt::Key_Return, KeyCode::kEnter},
                                                 {Qt::Key_Enter, KeyCode::kEnter},
                                                 {Qt::Key_Backspace, KeyCode::kBackspace},
                                                 {Qt::Key_Delete, KeyCode::kDelete},
                                                 {Qt::Key_Left, KeyCode::kLeft},
                                                 {Qt::Key_Right, KeyCode::kRight},
                                                 {Qt::Key_Up, KeyCode::kUp},
                                                 {Qt::Key_Down, KeyCode::kDown},
                                                 {Qt::Key_Home, KeyCode::kHome},
                                                 {Qt::Key_End, KeyCode::kEnd}};

Vec2 ToVec(QPointF point) { return {static_cast<float>(point.x()), static_cast<float>(point.y())}; }

// A move comes first since no button caused it, so button() says nothing there. The back button
// acts on the press alone, or its release would go back a second time.
void DeliverMouse(const QMouseEvent& event, Screen& screen) {
  const Vec2 position = ToVec(event.position());
  const bool press = event.type() == QEvent::MouseButtonPress;
  if (event.type() == QEvent::MouseMove) {
    screen.PointerMove(position);
  } else if (event.button() == Qt::LeftButton) {
    press ? screen.PointerDown(position) : screen.PointerUp(position);
  } else if (event.button() == Qt::BackButton && press) {
    screen.KeyDown(KeyCode::kEscape);
  }
}

void DeliverWheel(const QWheelEvent& event, Screen& screen) {
  constexpr float kPointsPerNotch = 96;
  // Under X11 the distance in pixels depends on the driver, and only the angle can be trusted.
  const bool exact = !event.pixelDelta().isNull() && QGuiApplication::platformName() != "xcb";
  // One notch of a plain wheel is an angle of 120, which gives 120 * (96 / 120) = 96 points. A
  // finer wheel that reports 30 scrolls by 24.
  const Vec2 distance =
      exact ? ToVec(event.pixelDelta())
            : ToVec(event.angleDelta()) * (kPointsPerNotch / float{QWheelEvent::DefaultDeltasPerStep});
  if (distance != Vec2{}) screen.Wheel(ToVec(event.position()), distance);
}

void DeliverKey(const QKeyEvent& event, Screen& screen) {
  // The paste keys end here even when no text is wanted, so they never reach the key table or type
  // a letter. Dropping '\r' turns "\r\n" line ends into "\n".
  if (event.matches(QKeySequence::Paste)) {
    if (screen.wantsText()) screen.TextInput(QGuiApplication::clipboard()->text().remove('\r').toStdString());
    return;
  }
  for (const auto& [key, code] : kKeys) {
    if (event.key() != key) continue;
    // A held Escape would go back through every screen.
    if (code != KeyCode::kEscape || !event.isAutoRepeat()) screen.KeyDown(code);
    return;
  }
  const QString text = event.text();
  // Ctrl or Alt alone makes a shortcut, but both together don't: AltGr may be reported as
  // Ctrl+Alt, and it types characters such as "@".
  const bool shortcut =
      event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
  // The category test keeps out control characters, such as the "\t" of the Tab key.
  if (!text.isEmpty() && text.front().category() != QChar::Other_Control && !shortcut) {
    screen.TextInput(text.toStdString());
  }
}

void AnswerInputMethod(QInputMethodQueryEvent& query, const Screen& screen) {
  query.setValue(Qt::ImEnabled, screen.wantsText());
  if (screen.wantsText()) {
    // Reads focused() without a test, so there must be a focused widget whenever wantsText() is
    // true. The cursor is given as a strip one point wide at the field's left edge.
    const Rect field = screen.VisibleRect(screen.focused()->object());
    query.setValue(Qt::ImCursorRectangle, QRectF(field.x, field.y, 1, field.height));
  }
  query.accept();
}

}  // namespace

bool DeliverInput(QEvent& event, Screen& screen) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      DeliverMouse(static_cast<QMouseEvent&>(event), screen);
      return true;
    case QEvent::Leave:
      // With a button held, the pointer stays where it was, so that a drag may leave the window.
      // Otherwise it moves to a point outside the window, and nothing stays under it.
      if (QGuiApplication::mouseButtons() == Qt::NoButton) screen.PointerMove({-1, -1});
      return true;
    case QEvent::Wheel:
      DeliverWheel(static_cast<QWheelEvent&>(event), screen);
      return true;
    case QEvent::KeyPress:
      DeliverKey(static_cast<QKeyEvent&>(event), screen);
      return true;
    case QEvent::InputMethod:
      // Text still being composed is passed over; an event that commits nothing has an empty
      // string here.
      if (const QString text = static_cast<QInputMethodEvent&>(event).commitString(); !text.isEmpty()) {
        screen.TextInput(text.toStdString());
      }
      return true;
    case QEvent::InputMethodQuery:
      AnswerInputMethod(static_cast<QInputMethodQueryEvent&>(event), screen);
      return true;
    default:
      return false;
  }
}

}  // namespace velmix
