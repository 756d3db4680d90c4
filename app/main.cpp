/*
 * Starts the desktop program: it parses the command line, prepares the startup data, opens the
 * window and runs frames until the window says stop. `main` fills `Options`, and `Run` does the
 * rest or hands an error to `Refuse`, whose result becomes the exit code 1.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/application.h"
#include "app/icon/app_icon.h"
#include "desktop/qt/alert.h"
#include "desktop/qt/qt_file_dialog.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/qt_sound_device.h"
#include "desktop/qt/window.h"
#include "engine/base/verbose_log.h"

namespace velmix {
namespace {

struct Options {
  bool fromLauncher = false;
  bool packUpload = false;
};

int Refuse(const Error& error, const Options& options) {
  fmt::print(stderr, "{}: {}\n", kProgramName, error.message);
  // Standard error gets the message in any case; the alert needs both the flag and a desktop. This
  // makes a Qt runtime of its own, so `Refuse` must be called before `Run` has made one.
  if (options.fromLauncher && QtRuntime::HasDesktop()) {
    const QtRuntime qt(kProgramName, QtRuntime::Display::kDesktop);
    ShowAlert("Velmix can't start", error.message);
  }
  return 1;
}

int Run(const Options& options) {
  const auto startup = Startup::Prepare();
  if (!startup) return Refuse(startup.error(), options);
  if (!QtRuntime::HasDesktop()) return Refuse({"There is no display to open a window on"}, options);

  // Locals are destroyed in reverse order: the window goes first, then the application it draws,
  // then the dialog and sound device that the application was given, and Qt last. Keep these
  // declarations in this order.
  const QtRuntime qt(kProgramName, QtRuntime::Display::kDesktop);
  QtFileDialog fileDialog;
  QtSoundDevice soundDevice;
  Application application(*startup, {fileDialog, &soundDevice},
                          options.packUpload ? kUploadScene : kStartScene);
  Window window(application.engine(), {.title = "Velmix", .icon = Share(AppIcon(128))});
  // The body is empty because `RunFrame` does the work and returns false at the end.
  while (window.RunFrame()) {
  }
  return 0;
}

}  // namespace
}  // namespace velmix

int main(int argc, char** argv) {
  velmix::Options options;
  CLI::App line("Velmix grades photos and clips with 3D LUTs.", velmix::kProgramName);
  line.set_version_flag("--version", "Velmix " VELMIX_VERSION, "Print the version and exit");
  line.add_flag_callback("-v,--verbose", velmix::LogEverythingToStandardError, "Print the debug log");
  line.add_flag("--launcher", options.fromLauncher, "Also say in a window why a start is refused");
  line.add_flag("--pack-upload", options.packUpload,
                "Open the tool that packs images and fonts for a content server");
  line.footer("Settings, all optional, are read from $XDG_CONFIG_HOME/velmix/settings.toml.");
  // The macro returns from `main` by itself after `--help`, `--version` or a bad argument, so
  // `Run` isn't reached then.
  CLI11_PARSE(line, argc, argv);
  return velmix::Run(options);
}
