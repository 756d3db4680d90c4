#pragma once

#include <memory>
#include <string>

class QApplication;

namespace velmix {

/// Qt itself. A process makes one, on its main thread, before any painter, transport or window, and destroys
/// it after them.
class QtRuntime {
 public:
  enum class Display { kDesktop, kOffscreen };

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
  std::unique_ptr<QApplication> application_;
};

}  // namespace velmix
