#pragma once

#include <QSocketNotifier>
#include <functional>

namespace velmix {

/// While it lives, SIGINT, SIGTERM and SIGHUP call `handler` from Qt's event loop. The same signal a second
/// time ends the program at once.
class EndSignals {
 public:
  explicit EndSignals(const std::function<void()>& handler);
  ~EndSignals();

 private:
  QSocketNotifier notifier_;
};

}  // namespace velmix
