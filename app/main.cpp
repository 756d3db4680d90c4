#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/application.h"
#include "desktop/qt/qt_file_dialog.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/qt_sound_device.h"
#include "desktop/qt/window.h"
#include "engine/base/verbose_log.h"

namespace velmix {
namespace {

int Refuse(const Error& error) {
  fmt::print(stderr, "{}: {}\n", kProgramName, error.message);
  return 1;
}

int Run(SceneIndex firstScene) {
  const auto startup = Startup::Prepare();
  if (!startup) return Refuse(startup.error());
  if (!QtRuntime::HasDesktop()) return Refuse({"There is no display to open a window on"});

  const QtRuntime qt(kProgramName, QtRuntime::Display::kDesktop);
  QtFileDialog fileDialog;
  QtSoundDevice soundDevice;
  Application application(*startup, {fileDialog, &soundDevice}, firstScene);
  Window window(application.engine(), {.title = "Velmix"});
  while (window.RunFrame()) {
  }
  return 0;
}

}  // namespace
}  // namespace velmix

int main(int argc, char** argv) {
  CLI::App options("Velmix grades photos and clips with 3D LUTs.", velmix::kProgramName);
  options.set_version_flag("--version", "Velmix " VELMIX_VERSION, "Print the version and exit");
  options.add_flag_callback("-v,--verbose", velmix::LogEverythingToStandardError, "Print the debug log");
  bool packUpload = false;
  options.add_flag("--pack-upload", packUpload,
                   "Open the tool that packs images and fonts for a content server");
  options.footer("Settings, all optional, are read from $XDG_CONFIG_HOME/velmix/settings.toml.");
  CLI11_PARSE(options, argc, argv);
  return velmix::Run(packUpload ? velmix::kUploadScene : velmix::kStartScene);
}
