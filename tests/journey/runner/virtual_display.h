#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image/bitmap.h"

namespace velmix {

/// An X server of its own, 2000 pixels square and without a window manager, on which the real `velmix` can be
/// watched. Everything throws if it fails.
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

 private:
  struct Server;

  std::unique_ptr<Server> server_;
};

}  // namespace velmix
