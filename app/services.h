#pragma once

namespace velmix {

struct Settings;

/// What the scenes hand to the components that they build. `Application` owns all of it, and it outlives the
/// engine.
struct Services {
  const Settings& settings;
};

}  // namespace velmix
