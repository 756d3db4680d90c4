#pragma once

namespace velmix {

/// Keeps a report when the app crashes. Safe to use from any thread.
class CrashReports {
 public:
  virtual ~CrashReports() = default;

  /// Off at first.
  virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace velmix
