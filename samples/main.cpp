/*
 * Reads the command line, opens the workspace and runs the samples in a window until it closes.
 * Errors come back from `Run` as a result, and `main` prints them and turns them into the exit
 * code.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/icon/app_icon.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/qt_sound_device.h"
#include "desktop/qt/window.h"
#include "desktop/system/workspace.h"
#include "engine/base/verbose_log.h"
#include "samples/sample_app.h"
#include "samples/scenes/scenes.h"

namespace velmix::Vantrel::Sample {

namespace {

constexpr char kProgramName[] = "velmix-samples";

Result<> Run(const std::string& familyName, const std::string& firstScene) {
  const auto workspace = Workspace::Open(kProgramName);
  if (!workspace) return workspace.error();
  // Checked before Qt is set up, so that a missing display ends in a message from here.
  if (!QtRuntime::HasDesktop()) return Error{"There is no display to open a window on"};

  const QtRuntime qt(kProgramName, QtRuntime::Display::kDesktop);
  QtSoundDevice soundDevice;
  // The order of these locals matters: they are destroyed in reverse, so the window goes before
  // the engine it shows, and the app before the sound device it was given.
  SampleApp app((*workspace)->folders(), &soundDevice, familyName, firstScene);
  Window window(app.engine(), {.title = "Velmix samples", .icon = Share(AppIcon(128))});
  while (window.RunFrame()) {
  }
  return {};
}

}  // namespace

}  // namespace velmix::Vantrel::Sample

int main(int argc, char** argv) {
  using namespace velmix::Vantrel::Sample;
  std::string family = FamilyNames().front(), scene = kMenuScene;
  CLI::App line("Shows what Velmix's FFmpeg bridge can do.", kProgramName);
  line.add_option("--back-ends", family, "How FFmpeg is run")
      ->check(CLI::IsMember(FamilyNames()))
      ->capture_default_str();
  line.add_option("--scene", scene, "The scene to open first")->check(CLI::IsMember(SceneNames()));
  line.add_flag_callback("-v,--verbose", velmix::LogEverythingToStandardError, "Print the debug log");
  // Returns from `main` at once on bad arguments, and also for the help text.
  CLI11_PARSE(line, argc, argv);

  const auto outcome = Run(family, scene);
  if (!outcome) fmt::print(stderr, "{}: {}\n", kProgramName, outcome.error().message);
  return outcome ? 0 : 1;
}
