#pragma once

#include <memory>
#include <string>

class QCoreApplication;

namespace velmix {

/// Qt itself. A process makes one, on its main thread, before any painter, transport or window, and destroys
/// it after them. A program that only codes pictures makes one too, before its workers do: without one, Qt
/// takes the first thread that makes one of its objects for its main thread, and when that is a worker that
/// ends before the program, Qt frees that thread's data twice at exit.
class QtRuntime {
 public:
  /// `kNone` shows nothing, and serves no painter, transport or window.
  enum class Display { kDesktop, kOffscreen, kNone };

  /// Whether there is a desktop to open a window on. Without one, Qt ends the program by force.
  static bool HasDesktop();

  /// `program` names the desktop entry that the windows belong to. `offscreenScale` is in pixels per point.
  QtRuntime(std::string program, Display display, double offscreenScale = 1);
  ~QtRuntime();

 private:
  // Qt refers to its command line for as long as it runs.
  std::string program_;
  int argumentCount_ = 1;
  char* arguments_[2] = {program_.data(), nullptr};
  std::unique_ptr<QCoreApplication> application_;
};

}  // namespace velmix
