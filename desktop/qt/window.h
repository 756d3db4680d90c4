#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/bitmap.h"

namespace velmix {

class Engine;

/// Shows an engine's screen, gives it the user's input and runs its frames. Needs a `QtRuntime`. Destroy it
/// before the engine. One at a time, since it also answers the signals that ask a program to end.
///
///     Window window(engine, {.title = "Velmix"});
///     while (window.RunFrame()) {}
class Window {
 public:
  struct Options {
    std::string title;
    /// In points. Left out: a phone's shape, as tall as the desktop allows.
    std::optional<Size> size;
    SharedBitmap icon;
  };

  Window(Engine& engine, const Options& options);
  ~Window();

  /// Handles events until the engine's next frame is due, or for `longestWait` seconds, and then runs that
  /// frame. What has changed is painted, at the display's rate at most. False once the program is to end: the
  /// window was closed, `Engine::Quit` was called, or SIGINT, SIGTERM or SIGHUP arrived.
  bool RunFrame(double longestWait = std::numeric_limits<double>::infinity());

  void SetMinimised(bool minimised);

  /// What the window shows, brought up to date.
  const Bitmap& Picture();
  /// How many different pictures it has shown.
  int paintCount() const;

 private:
  class Loop;

  std::unique_ptr<Loop> loop_;
};

}  // namespace velmix
