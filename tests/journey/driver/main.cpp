/*
 * Runs the application offscreen, with a scripted file dialog and an ear in place of the
 * loudspeaker, and plays the steps from standard input. main reads the options, Drive builds the
 * parts and hands them to the driver, and the outcome becomes the exit status, 0 for success and 1
 * for an error.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/application.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/window.h"
#include "engine/base/clock.h"
#include "engine/base/verbose_log.h"
#include "tests/journey/driver/driver.h"
#include "tests/journey/driver/ear.h"
#include "tests/journey/driver/script.h"
#include "tests/journey/driver/scripted_dialog.h"

namespace velmix {
namespace {

struct Options {
  std::pair<int, int> size{420, 860};
  double scale = 1;
  SceneIndex scene = kStartScene;
  double stepLimit = 120;
};

Result<> Drive(const Options& options) {
  const SystemClock sinceStart;
  const auto startup = Startup::Prepare();
  if (!startup) return startup.error();

  // The order of these matters: they are destroyed from the last to the first, so the driver goes
  // before the window, the application and the others that it refers to.
  const QtRuntime qt(kProgramName, QtRuntime::Display::kOffscreen, options.scale);
  ScriptedDialog dialog;
  Ear ear;
  Application application(*startup, {.fileDialog = dialog, .soundDevice = &ear}, options.scene);
  Window window(application.engine(), {.size = Size{options.size.first, options.size.second}});
  Script script(STDIN_FILENO);
  Driver driver(application.engine(), window, dialog, ear, script);
  driver.stepLimitSeconds = options.stepLimit;
  return driver.Run([&](const std::string& step) {
    fmt::print("{:.3f} {}\n", sinceStart.Now(), step);
    // Standard output into a pipe is held back in a buffer, and a reader there would otherwise
    // learn late that a step has ended.
    std::fflush(stdout);
  });
}

}  // namespace
}  // namespace velmix

int main(int argc, char** argv) {
  velmix::Options options;
  CLI::App line("Runs Velmix without a display, and prints SECONDS STEP as each step ends.", "velmix-drive");
  line.add_option("--size", options.size, "The window, in points: 420x860")->delimiter('x');
  line.add_option("--scale", options.scale, "Pixels per point")->check(CLI::Range(1.0, 4.0));
  line.add_option("--scene", options.scene, "The build index of the first scene");
  line.add_option("--step-limit", options.stepLimit, "Seconds after which a step fails");
  line.add_flag_callback("-v,--verbose", velmix::LogEverythingToStandardError, "Print the debug log");
  line.footer(velmix::kStepHelp);
  // Returns from main after the help or a bad option, so Drive runs only with options that passed
  // the parse.
  CLI11_PARSE(line, argc, argv);

  const auto outcome = velmix::Drive(options);
  if (!outcome) fmt::print(stderr, "velmix-drive: {}\n", outcome.error().message);
  return outcome ? 0 : 1;
}
