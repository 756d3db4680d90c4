#pragma once

#include <chrono>

namespace velmix {

/// Where the engine reads the time, so that tests can move it by hand. Safe to read from any thread.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Seconds since the clock was made. Never goes back.
  virtual double Now() const = 0;

  virtual std::chrono::system_clock::time_point WallTime() const = 0;
};

class SystemClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  std::chrono::system_clock::time_point WallTime() const override { return std::chrono::system_clock::now(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace velmix
