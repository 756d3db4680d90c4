#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/host.h"

namespace velmix {
class Engine;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// The families of back ends that the commands can run on, the default first.
std::vector<std::string> FamilyNames();

/// The samples without their window: where the host, the services, the engine and the scenes are wired
/// together. Needs a `QtRuntime`.
class SampleApp {
 public:
  /// The sound device may be null, and otherwise outlives this.
  SampleApp(const Folders& folders, SoundDevice* soundDevice, const std::string& familyName,
            const std::string& firstScene);
  ~SampleApp();

  Engine& engine();

 private:
  struct Wiring;

  std::unique_ptr<Wiring> wiring_;
};

}  // namespace velmix::Vantrel::Sample
