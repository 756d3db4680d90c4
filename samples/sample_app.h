#pragma once

#include <memory>
#include <string>

#include "engine/host.h"

namespace velmix {
class Engine;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// The family of back ends that the samples' commands run on.
enum class BackEnds { kAndroid, kUnix };

/// The samples without their window: where the host, the services, the engine and the scenes are wired
/// together. Needs a `QtRuntime`.
class SampleApp {
 public:
  /// The sound device may be null, and otherwise outlives this.
  SampleApp(const Folders& folders, SoundDevice* soundDevice, BackEnds backEnds,
            const std::string& firstScene);
  ~SampleApp();

  Engine& engine();

 private:
  struct Wiring;

  std::unique_ptr<Wiring> wiring_;
};

}  // namespace velmix::Vantrel::Sample
