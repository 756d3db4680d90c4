// The app's peak memory on long lists from a server: a category of 150 looks of 144 points beside one of 5,
// and a list of 2000 categories beside one of 20, each the real app under the journey driver. A look of 144
// points is 12 MB decoded and a few KB on the wire, and a cover a few hundred KB decoded, so what the app
// holds must follow the screen, not the list. Also the size of the cover cache once the long list is gone,
// and a fast scroll through covers of 4000 by 3000 pixels in 2.9 MB, of which a row gives up what it has not
// shown once it has passed.

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/io/files.h"
#include "server/http/content_server.h"
#include "tests/journey/runner/journey.h"

namespace velmix::bench {
namespace {

constexpr int kLookPoints = 144;

void Ffmpeg(const std::string& folder, const std::string& source, const std::string& output) {
  RunProgram({"env", "--chdir=" + folder, "ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", source,
              "-frames:v", "1", output});
}

/// A catalogue of `categories`, each with `looks` templates. Every link names a file of its own, as a
/// server's would, though the files of a kind are alike: a noisy cover, a small thumbnail and a plain strip.
class Catalogue {
 public:
  /// `cover` is an FFmpeg source of a cover, and `quality` that of its JPEG.
  Catalogue(int categories, int looks,
            const std::string& cover = "nullsrc=s=640x480,geq=random(1)*255:128:random(2)*255",
            int quality = 2) {
    for (const char* folder : {"covers", "thumbs", "looks", "lists"}) {
      std::filesystem::create_directories(folder_.path() + "/" + folder);
    }
    RunProgram({"env", "--chdir=" + folder_.path(), "ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", cover,
                "-frames:v", "1", "-q:v", std::to_string(quality), "cover.jpg"});
    Ffmpeg(folder_.path(), "testsrc=s=200x150", "thumb.jpg");
    Ffmpeg(folder_.path(), fmt::format("color=c=gray:s={}x{}", kLookPoints * kLookPoints, kLookPoints),
           "look.png");
    std::vector<std::string> templates;
    for (int id = 1; id <= looks; ++id) {
      Link("thumb.jpg", fmt::format("thumbs/{}.jpg", id));
      Link("look.png", fmt::format("looks/{}.png", id));
      templates.push_back(fmt::format(
          R"({{"ID":{0},"LinkJsonUrl":"/looks/{0}.png","LinkThumbnail":"/thumbs/{0}.jpg"}})", id));
    }
    std::vector<std::string> list;
    for (int id = 1; id <= categories; ++id) {
      Link("cover.jpg", fmt::format("covers/{}.jpg", id));
      list.push_back(fmt::format(
          R"({{"ID":{0},"IsActive":1,"Sort":{1},"Name":"Category {0}","LinkThumbnail":"/covers/{0}.jpg",)"
          R"("Des":"Looks of one kind.","ListTemplate":[{2}]}})",
          id, categories + 1 - id, fmt::join(templates, ",")));
    }
    folder_.Write("lists/categories.json", AsBytes(fmt::format(R"({{"data":[{}]}})", fmt::join(list, ","))));
    server_ = *ContentServer::Start(
        {.folder = folder_.path(), .catalogueSeparator = "ab", .listServiceSeparator = "abcdefghijk"});
  }

  void UseIn(const UserHome& home) const {
    home.WriteSettings(CatalogueSettings(server_->settings().catalogueHost));
  }

 private:
  void Link(const std::string& file, const std::string& name) const {
    std::filesystem::create_hard_link(folder_.path() + "/" + file, folder_.path() + "/" + name);
  }

  Scratch folder_;
  std::unique_ptr<ContentServer> server_;
};

/// The app's peak, in MB, over the script.
double PeakOf(const UserHome& home, const Catalogue& catalogue, const std::string& script) {
  catalogue.UseIn(home);
  const ProgramRun run =
      RunProgram(home.Command({VELMIX_PROGRAM_DIR "/velmix-drive", "--step-limit", "300"}), script);
  return run.cost.peakMegabytes;
}

/// Opens the category, tries its last look in the panel, and then in the photo editor's strip.
double PeakWithLooks(const UserHome& home, int looks) {
  const Catalogue catalogue(1, looks);
  return PeakOf(home, catalogue,
                fmt::format("tap Categories/1\nwait Category\ntap Templates/{0}\n{1}tap PickPhoto\n"
                            "tap Looks/{0}\nsleep 1\n",
                            looks, PickStep("photo.jpg")));
}

/// Scrolls to the last category, and opens it.
double PeakWithCategories(const UserHome& home, int categories) {
  const Catalogue catalogue(categories, 1);
  return PeakOf(home, catalogue, fmt::format("tap Categories/{}\nwait Category\nsleep 1\n", categories));
}

struct Scroll {
  double peakMegabytes, coverSeconds;
};

/// Once the list is whole, glides to its end past `categories` with covers as large as a phone's photo, and
/// waits for the covers in view.
Scroll ScrollPastBigCovers(const UserHome& home, int categories) {
  // A noisy picture is as large on the wire as a photo is.
  const Catalogue catalogue(categories, 1, "testsrc2=s=4000x3000,noise=alls=20:allf=t", 6);
  std::filesystem::remove_all(home.appData);  // no cover comes from the cache
  catalogue.UseIn(home);
  const ProgramRun run = RunProgram(
      home.Command({VELMIX_PROGRAM_DIR "/velmix-drive", "--step-limit", "300"}),
      fmt::format("wait Categories/{}\nwheel Categories/1 0 -10000000\npictured Cover\n", categories));
  const JourneyOutcome outcome{.steps = JourneyOutcome::ParseSteps(run.output)};
  // From the start of the scroll to the last cover in view.
  return {run.cost.peakMegabytes, outcome.SecondsOf("wheel Categories/1 0 -10000000", "pictured Cover")};
}

std::uintmax_t FolderBytes(const std::string& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

/// The cover cache's budget.
constexpr double kCoverBudgetMegabytes = (64 << 20) / 1e6;

/// Scrolls past `categories` rows with large covers, a few rows at a time, each time until the covers in view
/// show, and gives what the data folder then takes, in MB: the cover cache, and little else.
double DataAfterSlowScroll(const UserHome& home, int categories) {
  // Noise, so that a cover is still some 1 MB once the cache has scaled it down.
  const Catalogue catalogue(categories, 1, "nullsrc=s=1600x1200,geq=random(1)*255:128:random(2)*255", 3);
  std::filesystem::remove_all(home.appData);
  catalogue.UseIn(home);
  std::string script = fmt::format("wait Categories/{}\n", categories);
  // Reaching a row scrolls it into view; the wheel then stays where it is.
  for (int row = 1; row <= categories; row += 4)
    script += fmt::format("wheel Categories/{} 0 0\npictured Cover\n", row);
  RunProgram(home.Command({VELMIX_PROGRAM_DIR "/velmix-drive", "--step-limit", "300"}), script);
  return static_cast<double>(FolderBytes(home.appData)) / 1e6;
}

}  // namespace
}  // namespace velmix::bench

int main() {
  using namespace velmix::bench;
  const Scratch scratch;
  const velmix::UserHome home(scratch.path());
  Ffmpeg(scratch.path(), "testsrc=s=640x480", "photo.jpg");

  const double longCategory = PeakWithLooks(home, 150), shortCategory = PeakWithLooks(home, 5);
  Compare("peak memory, a category of 150 looks", "MB", longCategory, "5 looks", shortCategory, AtMost(1.25));
  Report("peak memory, a category of 150 looks", "MB", longCategory, AtMost(600));

  const double longList = PeakWithCategories(home, 2000);
  const double cacheAfterLongList = FolderBytes(home.appData) / 1e6;
  const double shortList = PeakWithCategories(home, 20);
  // A row without its cover still takes some 30 KB: its objects, its texts and its category.
  Compare("peak memory, 2000 categories", "MB", longList, "20 categories", shortList, AtMost(2));
  Report("peak memory, 2000 categories", "MB", longList, AtMost(600));

  // In a home of their own, since the last figure below is that of the list's home.
  const Scratch scrollScratch;
  const velmix::UserHome scrolling(scrollScratch.path());
  const Scroll few = ScrollPastBigCovers(scrolling, 20);
  for (const int categories : {200, 400}) {
    const Scroll many = ScrollPastBigCovers(scrolling, categories);
    const std::string name = fmt::format("fast scroll, {} categories of large covers", categories);
    Compare("peak memory, " + name, "MB", many.peakMegabytes, "20", few.peakMegabytes, AtMost(1.3));
    Compare("covers in view, " + name, "s", many.coverSeconds, "20", few.coverSeconds, AtMost(2));
  }

  Report("data folder after a slow scroll past 300 covers of 1.6 MB", "MB",
         DataAfterSlowScroll(scrolling, 300), AtMost(kCoverBudgetMegabytes));

  // The covers that the long list left in the cache are gone once a short list follows it.
  const Scratch freshScratch;
  const velmix::UserHome fresh(freshScratch.path());
  std::filesystem::copy_file(scratch.path() + "/photo.jpg", freshScratch.path() + "/photo.jpg");
  PeakWithCategories(fresh, 20);
  Report("data folder after a list of 2000", "MB", cacheAfterLongList);
  Compare("data folder after a list of 20 follows one of 2000", "MB", FolderBytes(home.appData) / 1e6,
          "a list of 20 alone", FolderBytes(fresh.appData) / 1e6, AtMost(1.1));
}
