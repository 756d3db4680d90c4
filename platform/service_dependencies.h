#pragma once

#include "engine/base/result.h"

namespace velmix {

/// What analytics, crash reports, messaging and the remote configuration need of the device.
class ServiceDependencies {
 public:
  virtual ~ServiceDependencies() = default;

  /// Blocks, so call it on a worker thread. The error names what is missing.
  virtual Result<> Check() = 0;
};

}  // namespace velmix
