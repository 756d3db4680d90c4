#pragma once

#include <QBackingStore>
#include <QWindow>

#include "engine/render/draw_list.h"

class QEventLoop;

namespace velmix {

class Engine;

/// The system's window, with the screen's pixels in it.
class ScreenWindow final : public QWindow {
 public:
  /// Quits `waiting` after each event that may have changed when the engine's next frame is due.
  ScreenWindow(Engine& engine, QEventLoop& waiting);

  /// Gives the screen the window's size and density, if they have changed.
  void FitScreen();
  /// Records the screen, and paints and shows only the part that differs from the last time.
  void Refresh();
  void UpdateInputMethod();

  bool hidden() const { return hidden_; }
  const Bitmap& picture() const { return picture_; }
  int paintCount() const { return paintCount_; }

 private:
  bool event(QEvent* event) override;

  void NoteVisibility();
  void Repaint(const QRect& area);
  void Present(const QRect& area);

  Engine& engine_;
  QEventLoop& waiting_;
  QBackingStore store_{this};
  Bitmap picture_;
  /// What `picture_` shows.
  DrawList painted_;
  int paintCount_ = 0;
  /// The system holds all of `picture_`.
  bool presented_ = false;
  bool everExposed_ = false;
  bool hidden_ = false;
  bool wantedText_ = false;
};

}  // namespace velmix
