#pragma once

#include <functional>
#include <string>

#include "engine/scene/routine.h"

namespace velmix {

/// Messages from the maker to this installation. Main thread only.
class Messaging {
 public:
  using Handler = std::function<void(const std::string&)>;

  virtual ~Messaging() = default;

  /// Reports the registration token, then each message once, for as long as the routine is kept running.
  virtual Routine Listen(Handler onToken, Handler onMessage) = 0;
};

}  // namespace velmix
