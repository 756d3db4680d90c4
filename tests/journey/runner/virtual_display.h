#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image/bitmap.h"

namespace velmix {

/// An X server of its own, 2000 pixels square and without a window manager, on which the real `velmix` can be
/// watched and worked. Everything throws if it fails.
class VirtualDisplay {
 public:
  using WindowId = unsigned long;

  VirtualDisplay();
  ~VirtualDisplay();

  /// The variables that send a program here.
  std::vector<std::string> Environment() const;

  /// Waits, for a minute at most, until a window of that title shows more than black.
  WindowId WaitForPaintedWindow(const std::string& title) const;
  Bitmap PictureOf(WindowId window) const;
  /// Asks as the close button of a title bar does.
  void Close(WindowId window) const;

  /// The titles of the windows on the screen, from the bottom up. One that has none is "".
  std::vector<std::string> ShownTitles() const;
  /// The window of that title that is on the screen, or 0.
  WindowId ShownWindow(const std::string& title) const;

  // As a person would, through the server's own test input: whoever has the focus or lies under the pointer
  // gets it. Each returns once the server has it, which may be before the program has read it.

  /// Moves the pointer to a point of the window, in pixels from its top left, and presses the left button.
  void Click(WindowId window, int x, int y) const;
  /// Types a text into whatever has the focus.
  void Type(const std::string& text) const;
  /// Presses a key by its X name, such as "Return".
  void Press(const std::string& key) const;

 private:
  struct Server;

  /// Runs xdotool with those arguments against this server.
  void Operate(std::vector<std::string> arguments) const;

  std::unique_ptr<Server> server_;
};

}  // namespace velmix
