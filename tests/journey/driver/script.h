#pragma once

#include <deque>
#include <optional>
#include <string>

namespace velmix {

/// The steps that arrive on a descriptor, one a line. Blank lines and those that begin with "#" are left out.
/// Nothing here waits, so frames go on while the next step is still to come.
class Script {
 public:
  explicit Script(int descriptor) : descriptor_(descriptor) {}

  /// The next step, if it has arrived.
  std::optional<std::string> Peek();
  std::optional<std::string> Take();
  bool ended() const { return closed_ && steps_.empty(); }

 private:
  void ReadWhatHasArrived();

  int descriptor_;
  std::string partLine_;
  std::deque<std::string> steps_;
  bool closed_ = false;
};

}  // namespace velmix
