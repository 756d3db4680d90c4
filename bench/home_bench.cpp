// The start of the app up to a home screen with every picture shown, beside the start of an empty Qt window;
// and the scrolling of a catalogue of 200 categories with 50 looks each. Every run is a process of its own:
// this program, with the name of the run as its argument.

#include <fmt/format.h>

#include <QCoreApplication>
#include <QRasterWindow>
#include <filesystem>

#include "app/application.h"
#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "catalogue/categories/category_item.h"
#include "catalogue/categories/category_list.h"
#include "common/globals.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/window.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/ui/scroll_list.h"
#include "server/http/content_server.h"
#include "tests/journey/driver/scripted_dialog.h"
#include "tests/journey/runner/journey.h"

namespace velmix::bench {
namespace {

// Without an argument this program is the parent, which starts itself again for each run and
// measures the child as a whole process. The child shows an empty window or runs the app until
// ShowsEveryPicture holds, and exits at once so that nothing more is timed. For "scroll" it first
// flings the list and prints two numbers, which ReportScrolling reads back in the same order.
constexpr double kLongestStartSeconds = 60;

bool ShowsEveryPicture(const Object& scene) {
  // all_of holds for an empty range, so without this test a scene that has no objects yet would
  // pass as complete.
  return scene.childCount() > 0 &&
         std::ranges::all_of(scene.GetAllInChildren<getCategory>(), &getCategory::loaded) &&
         std::ranges::all_of(scene.GetAllInChildren<FeaturedCategory>(),
                             [](const auto* featured) { return featured->category() != nullptr; }) &&
         std::ranges::all_of(scene.GetAllInChildren<contentJson>(), [](const auto* item) {
           // Items out of view may lack their picture, so only those in view hold up the start.
           return item->thumb->texture || !NearView(item->object(), 0);
         });
}

/// Flings the list from end to end, and prints the pictures shown in a second and the CPU time of each.
void Scroll(Engine& engine, Window& window) {
  constexpr double kSeconds = 5;
  ScrollList& list = *engine.globals().Get(global::mainScrollView)->Get<ScrollList>();
  const double start = engine.clock().Now();
  const int paintedBefore = window.paintCount();
  const Cost cost = Measure([&] {
    // The position follows the time and not the frame count: at 2.5 s the list is halfway, and
    // slow frames make longer jumps instead of a longer run.
    for (double elapsed = 0; elapsed < kSeconds; elapsed = engine.clock().Now() - start) {
      list.JumpTo(list.range() * static_cast<float>(elapsed / kSeconds));
      if (!window.RunFrame()) break;
    }
  });
  const int painted = window.paintCount() - paintedBefore;
  // For example, 300 pictures in 5 s with 1.5 s of CPU time print "60 5": frames per second, then
  // milliseconds per frame.
  fmt::print("{} {}", painted / cost.seconds, cost.cpuSeconds * 1000 / painted);
}

int RunApp(bool scroll) {
  const auto startup = Startup::Prepare();
  if (!startup) return 1;
  const QtRuntime qt(kProgramName, QtRuntime::Display::kOffscreen);
  ScriptedDialog dialog;
  Application application(*startup, {.fileDialog = dialog});
  Engine& engine = application.engine();
  Window window(engine, {.size = Size{420, 860}});

  // A picture that doesn't load makes the run fail after a minute instead of hanging the
  // benchmark.
  const double limit = engine.clock().Now() + kLongestStartSeconds;
  while (!ShowsEveryPicture(engine.scene())) {
    if (!window.RunFrame() || engine.clock().Now() > limit) return 1;
  }
  window.Picture();
  if (scroll) Scroll(engine, window);
  return 0;
}

int RunEmptyWindow() {
  const QtRuntime qt(kProgramName, QtRuntime::Display::kOffscreen);
  QRasterWindow window;
  // The app's window has this size too, so the two starts don't differ in it.
  window.resize(420, 860);
  window.show();
  while (!window.isExposed()) QCoreApplication::processEvents();
  return 0;
}

ProgramRun RunSelf(const UserHome& home, const std::string& run) {
  // The link leads to the running binary, whatever the working directory or the name it was
  // started by.
  return RunProgram(home.Command({std::filesystem::read_symlink("/proc/self/exe"), run}));
}

void CompareStarts() {
  constexpr int kRuns = 5;
  const Scratch scratch;
  const UserHome home(scratch.path());
  const Cost empty = BestOf(kRuns, [&] { return RunSelf(home, "empty").cost; });
  const Cost cold = BestOf(kRuns, [&] {
    // Emptying the data folder before each run makes it cold. The last cold run leaves the folder
    // filled, and the cached runs below depend on that, so they must come second.
    std::filesystem::remove_all(home.appData);
    return RunSelf(home, "home").cost;
  });
  const Cost cached = BestOf(kRuns, [&] { return RunSelf(home, "home").cost; });
  Compare("start to full home screen, cold", "s", cold.seconds, "empty window", empty.seconds);
  Compare("start to full home screen, cached", "s", cached.seconds, "empty window", empty.seconds);
  // Subtracting the empty window's time leaves what the app adds to the start of a process and of
  // Qt.
  Report("cached start beyond the empty window's", "s", cached.seconds - empty.seconds, AtMost(1));
}

/// Every category has a cover of its own name. All templates link to one look.
void WriteLargeCatalogue(const Scratch& folder) {
  const auto copy = [&](std::string_view bundled, std::string_view name) {
    folder.Write(name, *ReadFile(fmt::format("{}/catalogue/{}", VELMIX_DATA_DIR, bundled)));
  };
  copy("looks/Noir.png", "looks/Noir.png");
  copy("thumbs/Noir.jpg", "thumbs/Noir.jpg");
  // Fifty copies of one entry, in each of 200 categories, make 10,000 templates. This text isn't
  // run through fmt, so its braces stand single, while those of the category below are doubled.
  const std::vector<std::string> templates(
      50, R"({"ID":1,"LinkJsonUrl":"/looks/Noir.png","LinkThumbnail":"/thumbs/Noir.jpg"})");
  std::vector<std::string> categories;
  for (int id = 1; id <= 200; ++id) {
    copy("covers/Film-cover.jpg", fmt::format("covers/{}.jpg", id));
    categories.push_back(fmt::format(
        R"({{"ID":{0},"IsActive":1,"NeedBuy":true,"Name":"Category {0}","LinkThumbnail":"/covers/{0}.jpg",)"
        R"("Des":"Fifty looks, and enough words about them to fill two lines.","ListTemplate":[{1}]}})",
        id, fmt::join(templates, ",")));
  }
  folder.Write("lists/categories.json",
               AsBytes(fmt::format(R"({{"data":[{}]}})", fmt::join(categories, ","))));
}

void ReportScrolling() {
  // The folder is declared before the server that serves it, and so outlives it.
  const Scratch catalogue, scratch;
  WriteLargeCatalogue(catalogue);
  const auto server = *ContentServer::Start(
      {.folder = catalogue.path(), .catalogueSeparator = "ab", .listServiceSeparator = "abcdefghijk"});
  const UserHome home(scratch.path());
  home.WriteSettings(CatalogueSettings(server->settings().catalogueHost));

  const ProgramRun run = RunSelf(home, "scroll");
  std::size_t length = 0;
  // `length` is where the first number stopped: in "60 5" it is 2, and the second is read from
  // there. A child that failed before printing leaves nothing to parse, and stod throws.
  const double rate = std::stod(run.output, &length);
  Report("scrolling 200 categories", "frames/s", std::round(rate), AtLeast(60));
  Report("CPU time of one such frame", "ms", std::stod(run.output.substr(length)));
  Report("peak memory with 200 categories", "MB", run.cost.peakMegabytes);
}

}  // namespace
}  // namespace velmix::bench

int main(int argc, char** argv) {
  using namespace velmix::bench;
  if (argc > 1) {
    const std::string_view run = argv[1];
    return run == "empty" ? RunEmptyWindow() : RunApp(run == "scroll");
  }
  CompareStarts();
  ReportScrolling();
}
