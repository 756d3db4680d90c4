#pragma once

#include <string>
#include <vector>

namespace velmix {
class Engine;
class ExtendedFamily;
class FFprobeKit;
class FfplayLibrary;
class ScreenSleep;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

inline constexpr char kMenuScene[] = "Menu";

/// What the scenes hand to their components. All of it outlives the engine.
struct Services {
  const ExtendedFamily& family;
  FFprobeKit& ffprobeKit;
  FfplayLibrary& ffplay;
  ScreenSleep& screenSleep;
};

/// The menu's name, and then the samples'.
std::vector<std::string> SceneNames();

/// Adds them all, and opens the one of that name.
void OpenScenes(Engine& engine, const Services& services, const std::string& first);

}  // namespace velmix::Vantrel::Sample
