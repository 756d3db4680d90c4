/*
 * Keeps a bitmap of the engine's screen and shows it in the window. Refresh records the screen,
 * compares the new draw list with the one last painted, repaints the area that differs and
 * presents it. Events take the other way: they are handled here or given to DeliverInput, and then
 * the waiting loop is ended so that its owner can go on.
 */
#include "desktop/qt/window/screen_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>

#include "desktop/qt/paint/pixels.h"
#include "desktop/qt/paint/reach.h"
#include "desktop/qt/window/input.h"
#include "engine/engine.h"
#include "engine/render/painter.h"
#include "engine/ui/screen.h"

namespace velmix {

ScreenWindow::ScreenWindow(Engine& engine, QEventLoop& waiting) : engine_(engine), waiting_(waiting) {
  // The window state can change without an expose event, so NoteVisibility listens for both.
  connect(this, &QWindow::windowStateChanged, this, &ScreenWindow::NoteVisibility);
}

void ScreenWindow::FitScreen() {
  Screen& screen = engine_.screen();
  const Vec2 points{static_cast<float>(width()), static_cast<float>(height())};
  const auto density = static_cast<float>(devicePixelRatio());
  // Density is compared too, since a move to another monitor can change it while the size in
  // points stays.
  if (points != screen.size() || density != screen.pixelsPerPoint()) screen.Resize(points, density);
}

void ScreenWindow::Refresh() {
  FitScreen();
  Screen& screen = engine_.screen();
  const bool changed = screen.Record();
  const Size pixels = screen.pixelSize();
  const QRect whole(0, 0, pixels.width, pixels.height);

  QRect area;
  if (picture_.size() != pixels) {
    // A new bitmap holds nothing of the old picture, so all of it is painted even if the draw list
    // is the same.
    picture_ = Bitmap(pixels);
    area = whole;
  } else if (changed) {
    area = Difference(painted_, screen.drawList()) & whole;
  }
  // Must come before Repaint, which draws from `painted_`.
  if (changed) painted_ = screen.drawList();
  if (!area.isEmpty()) Repaint(area);
  // Pixels that the system doesn't hold are sent whole, even when nothing was repainted.
  if (!presented_) area = whole;
  if (!area.isEmpty()) Present(area);
}

void ScreenWindow::Repaint(const QRect& area) {
  // Clears the area, or old pixels would stay wherever the new ops don't cover it. QRect::bottom()
  // is the last row itself, hence the "<=".
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::fill_n(&picture_.at(area.left(), y), area.width(), Rgba{});
  const Rect limit{static_cast<float>(area.x()), static_cast<float>(area.y()),
                   static_cast<float>(area.width()), static_cast<float>(area.height())};
  // The ops are clipped in a copy: clipped bounds in `painted_` would spoil the next comparison.
  DrawList ops = painted_;
  for (DrawOp& op : ops) op.clip.bounds = op.clip.bounds.Intersect(limit);
  engine_.painter().Paint(ops, picture_);
  ++paintCount_;
}

void ScreenWindow::Present(const QRect& area) {
  presented_ = isExposed();
  if (!presented_) return;
  const QTransform toPoints = QTransform::fromScale(1 / devicePixelRatio(), 1 / devicePixelRatio());
  // The store is painted in whole points, so the area grows outwards to them. At density 2, pixels
  // 3 to 7 become points 1.5 to 3.5, then 1 to 4, which are pixels 2 to 8.
  const QRect points = toPoints.mapRect(QRectF(area)).toAlignedRect() & QRect({}, size());
  const QRect pixels = toPoints.inverted().mapRect(QRectF(points)).toAlignedRect();

  store_.resize(size());
  store_.beginPaint(points);
  {
    QPainter painter(store_.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setTransform(toPoints);
    painter.drawImage(pixels.topLeft(), View(picture_, QImage::Format_RGBX8888), pixels);
  }
  store_.endPaint();
  store_.flush(points);
}

void ScreenWindow::UpdateInputMethod() {
  const bool wantsText = engine_.screen().wantsText();
  // Goes on only when the answer has changed. The update makes Qt query the window again, so
  // ImEnabled is renewed before the keyboard is shown or hidden.
  if (std::exchange(wantedText_, wantsText) == wantsText) return;
  QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
  QGuiApplication::inputMethod()->setVisible(wantsText);
}

bool ScreenWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // The window stays until the engine has been told, and goes with its owner.
      event->ignore();
      engine_.Quit();
      break;
    case QEvent::Resize:
      FitScreen();
      break;
    case QEvent::Expose:
      NoteVisibility();
      // After an expose the window's old contents may be gone, so the next Refresh presents
      // everything.
      presented_ = false;
      if (isExposed()) Refresh();
      break;
    default:
      if (!DeliverInput(*event, engine_.screen())) return QWindow::event(event);
  }
  waiting_.quit();
  return true;
}

void ScreenWindow::NoteVisibility() {
  everExposed_ = everExposed_ || isExposed();
  // A new window is not exposed at first; without `everExposed_` it would count as hidden before
  // it was ever shown.
  const bool hidden = windowStates().testFlag(Qt::WindowMinimized) || (everExposed_ && !isExposed());
  if (std::exchange(hidden_, hidden) != hidden) engine_.SetHidden(hidden);
  waiting_.quit();
}

}  // namespace velmix
