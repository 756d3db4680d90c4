#pragma once

#include <string>

namespace velmix {

/// Opens an address with the program that the user has chosen for it. Main thread only.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  /// Returns at once. The caller learns of no failure.
  virtual void Open(const std::string& url) = 0;
};

}  // namespace velmix
