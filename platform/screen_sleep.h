#pragma once

namespace velmix {

/// After how long without input the screen goes to sleep. Main thread only.
class ScreenSleep {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  virtual ~ScreenSleep() = default;

  /// Seconds, or one of the constants above.
  virtual int timeout() const = 0;
  virtual void SetTimeout(int timeout) = 0;
};

}  // namespace velmix
