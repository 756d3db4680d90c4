#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace velmix {

/// Takes the debug log for as long as it lives, and prints it if the test has failed.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  std::vector<std::string> lines() const;
  /// How many lines hold `part`.
  int Count(std::string_view part) const;
  bool Has(std::string_view part) const { return Count(part) > 0; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace velmix
