#pragma once

#include <memory>
#include <string>

#include "common/scene_indexes.h"
#include "engine/base/result.h"

namespace velmix {

class Engine;
class FileDialog;
class SoundDevice;
class Workspace;
struct Settings;

/// The program's name: that of its folders and of its desktop entry.
inline constexpr char kProgramName[] = "velmix";

/// What a run without a user replaces. They outlive the application.
struct Devices {
  FileDialog& fileDialog;
  /// Null: the app is silent.
  SoundDevice* soundDevice = nullptr;
};

/// What can refuse a start. It needs no display, so it comes before Qt does.
struct Startup {
  /// Reads the user's settings and takes hold of the app's folders.
  static Result<Startup> Prepare();

  std::shared_ptr<const Settings> settings;
  std::shared_ptr<const Workspace> workspace;
};

/// The whole app but its window: the one place where the host, the services, the engine and the scenes are
/// wired together. Needs a `QtRuntime`.
class Application {
 public:
  /// The first frame opens `firstScene`.
  Application(const Startup& startup, Devices devices, SceneIndex firstScene = kStartScene);
  ~Application();

  Engine& engine();

 private:
  struct Wiring;

  std::unique_ptr<Wiring> wiring_;
};

}  // namespace velmix
