#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/extensions/extended_family.h"
#include "engine/host.h"

// What the bridge's tests need that differs from system to system.

namespace velmix {

struct FamilyUnderTest {
  std::string name;
  /// The family with all that it needs. It may add to the host, and put files into its folders.
  std::function<std::shared_ptr<ExtendedFamily>(Host&)> make;
  /// False if it can't tell FFmpeg's failure from success.
  bool givesCodes = true;
};

/// The families that run on this system.
std::vector<FamilyUnderTest> Families();

/// How many programs that the test has started are still there.
int ChildCount();

/// Ends them by force, as a user's `kill -9` would.
void KillChildren();

}  // namespace velmix
