#pragma once

#include <string>

namespace velmix {

/// Makes a new file known to the device's other programs. Safe to use from any thread.
class MediaScanner {
 public:
  virtual ~MediaScanner() = default;

  /// Returns at once, and there is no answer.
  virtual void ScanFile(const std::string& path) = 0;
};

}  // namespace velmix
