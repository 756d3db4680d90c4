// Every way to save a result, struck by every fault at each stage that writes a file.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/strings.h"
#include "server/http/content_server.h"
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::IsEmpty;

// One way through the app to a saved file: the source to pick, the steps up to the editor, the
// steps that start the export, the album below the test's folder, and the frames a whole result
// decodes to.
struct Road {
  std::string name, source, opening, saving, album;
  std::size_t frames;
};

// The trim from 0.2 to 1 leaves 0.8 seconds, and 24 frames in that time are 30 a second. kPlugin
// does not trim and keeps all 60.
const Road kCamera{"Camera",       "clip.mp4",    "tap PickVideo\ntap Tools/Trim\nset Trim 0.2 1\n",
                   "tap Export\n", "DCIM/Velmix", 24};
const Road kPlugin{"LookOnly",
                   "clip.mp4",
                   "tap Categories/1\ntap PickVideo\ntap Looks/1\ntap LookOnly\n",
                   "tap ExportLookOnly\n",
                   "DCIM/Velmix",
                   60};
// CountResults knows this road by its address, so pass the constant itself and never a copy. Stage
// holds a pointer for that reason.
const Road kPhoto{"Photo", "photo.png", "tap PickPhoto\nwait Export\n", "tap Export\n", "Pictures/Velmix", 1};

// Who does the writing decides which faults apply to a stage, and when the test has to lift a held
// write.
enum class Writer { kFfmpeg, kApp, kAppInAlbum };

struct Stage {
  const Road* road;
  std::string name;
  /// A part of the path that is written.
  std::string file;
  Writer writer;
};

enum class Aftermath { kNotice, kWindowClosed, kAppKilled };

struct Fault {
  std::string name;
  /// As faults/faults.cpp knows it.
  std::string kind;
  Aftermath aftermath;
  // Empty means that the fault applies whoever writes.
  std::optional<Writer> onlyFor;
  /// How the system words it, which the notice says.
  std::string reason;
};

struct Case {
  Stage stage;
  Fault fault;
};

// Pairs nine stages with five faults and drops what cannot happen. FfmpegKilled fits the 4 stages
// FFmpeg writes and ReadOnly the 3 in an album, while the other three faults fit all 9: 4 + 3 + 27
// = 34 cases.
std::vector<Case> Cases() {
  using enum Writer;
  using enum Aftermath;
  const Stage stages[] = {
      {&kCamera, "Cut", "/audio_crop.m4a", kFfmpeg},    {&kCamera, "Encode", "/render.mp4", kFfmpeg},
      {&kCamera, "Mux", "/muxed.mp4", kFfmpeg},         {&kCamera, "Album", "/DCIM/", kAppInAlbum},
      {&kPlugin, "Render", "/.plugin-render", kFfmpeg}, {&kPlugin, "Copy", "/Pictra/", kApp},
      {&kPlugin, "Album", "/DCIM/", kAppInAlbum},       {&kPhoto, "Write", "/Pictra/", kApp},
      {&kPhoto, "Album", "/Pictures/", kAppInAlbum}};
  const Fault faults[] = {{"FfmpegKilled", "kill", kNotice, kFfmpeg},
                          {"DiskFull", "full", kNotice, {}, std::strerror(ENOSPC)},
                          {"ReadOnly", "readonly", kNotice, kAppInAlbum, std::strerror(EROFS)},
                          {"WindowClosed", "hold", kWindowClosed},
                          {"AppKilled", "hold", kAppKilled}};
  std::vector<Case> cases;
  for (const Stage& stage : stages) {
    for (const Fault& fault : faults) {
      // Without onlyFor the stage's own writer is compared with itself, which always holds.
      if (fault.onlyFor.value_or(stage.writer) == stage.writer) cases.push_back({stage, fault});
    }
  }
  return cases;
}

template <typename Condition>
bool Eventually(Condition holds) {
  const auto limit = std::chrono::steady_clock::now() + 2min;
  while (!holds()) {
    // Looked at only after the condition has failed, so the condition is tried at least once.
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class Saving : public VideoJourneyTest {
 protected:
  Saving() {
    NumberedClip{}.Write(temp / "clip.mp4");
    Ffmpeg({"-i", temp / "clip.mp4", "-frames:v", "1", temp / "photo.png"});
  }

  static std::string Entering(const Road& road) { return PickStep(road.source) + road.opening; }

  /// Whether any process has this user's home.
  bool AnythingRuns() const {
    std::error_code ignored;
    return std::ranges::any_of(fs::directory_iterator("/proc", ignored), [&](const auto& process) {
      // A process that has ended or may not be read gives an empty stream, and counts as not ours.
      std::ifstream environment(process.path() / "environ");
      // The variables in environ are separated by zero bytes, not line breaks. Children inherit
      // HOME, so an FFmpeg that outlived the app is found too.
      for (std::string variable; std::getline(environment, variable, '\0');) {
        if (variable == "HOME=" + home.path) return true;
      }
      return false;
    });
  }

  /// Counts the album's files, each of which must be whole.
  std::size_t CountResults(const Road& road) const {
    const auto names = NamesIn(temp / road.album);
    for (const std::string& name : names) {
      const std::string file = road.album + "/" + name;
      if (name.starts_with('.')) {
        ADD_FAILURE() << file << " is left behind";
      } else if (&road == &kPhoto) {
        // A photo saved with no look on must match its source pixel for pixel.
        EXPECT_EQ(LargestDifference(PictureIn(file), PictureIn(road.source)), 0);
      } else {
        EXPECT_EQ(DecodeFrames(temp / file).size(), road.frames);
        EXPECT_EQ(Probe(temp / file, "stream=codec_type"), "video\naudio");
      }
    }
    return names.size();
  }

  /// What an export has left in the app data folder.
  std::vector<std::string> Leftovers() const {
    // In this folder whatever remains counts. Beside it only partial files, videos and sound do,
    // as settings and the like belong there.
    std::vector<std::string> left = NamesIn(home.appData + "/Pictra");
    for (const std::string& name : NamesIn(home.appData)) {
      if (Contains(name, ".part") || name.ends_with(".mp4") || name.ends_with(".m4a")) left.push_back(name);
    }
    return left;
  }
};

class FaultSweep : public Saving, public testing::WithParamInterface<Case> {
 protected:
  FaultSweep() {
    // Set in the app's environment, which its children inherit, so FFmpeg's writes are struck as
    // well.
    home.environment.push_back("LD_PRELOAD=" VELMIX_FAULTS_LIBRARY);
    // AddressSanitizer refuses to start when another library is loaded ahead of its runtime, as
    // the preloaded one is.
    home.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
};

TEST_P(FaultSweep, LeavesAWholeFileOrNoneAndTheNextExportWorks) {
  const auto& [stage, fault] = GetParam();
  const Road& road = *stage.road;
  const std::string source = ReadText(temp / road.source);

  Journey journey(home);
  ASSERT_TRUE(journey.Do(Entering(road))) << journey.Finish().log;
  // Made only once the editor is open, so that nothing written on the way there is struck. For a
  // full disk while encoding the link reads "full /render.mp4".
  fs::create_symlink(fault.kind + " " + stage.file, temp / "fault");
  // A write, the app's own or FFmpeg's, names its cause as the system gives it.
  const std::string told = fault.reason.empty() ? "" : "see " + fault.reason + "\n";
  // "wait Notice" has to follow the saving step directly, since a notice that the next step does
  // not wait for fails the journey.
  ASSERT_TRUE(journey.Do(
      road.saving + (fault.aftermath == Aftermath::kNotice ? "wait Notice\n" + told + "gone Result" : "")))
      << journey.Finish().log;
  // Without this check, a stage whose file had got another name would pass without any fault.
  ASSERT_TRUE(Eventually([&] { return fs::exists(temp / "struck"); })) << "the fault never struck";

  if (fault.aftermath == Aftermath::kAppKilled) {
    journey.process().Kill();
    // The link still stands here, so a held FFmpeg cannot end by finishing its write. It has to go
    // because the app did.
    EXPECT_TRUE(Eventually([&] { return !AnythingRuns(); }));
    fs::remove(temp / "fault");
  } else {
    journey.process().input().Close();
    // A write of the app's own holds its exit up. FFmpeg's must not.
    if (stage.writer != Writer::kFfmpeg) fs::remove(temp / "fault");
    EXPECT_TRUE(Completed(journey.Finish()));
    EXPECT_FALSE(AnythingRuns());
    EXPECT_THAT(Leftovers(), IsEmpty());
    // Removes the link where it was left for FFmpeg. If it is gone already, this does nothing.
    fs::remove(temp / "fault");
  }

  ASSERT_TRUE(Completes("wait PickVideo"));
  // After a kill this is the first look at the leftovers, as only the next start can clear them
  // away.
  EXPECT_THAT(Leftovers(), IsEmpty());
  const std::size_t saved = CountResults(road);
  // With the window closed, a held write may still finish once it is let go, so one whole file is
  // allowed. After a notice or a kill there must be none.
  EXPECT_LE(saved, fault.aftermath == Aftermath::kWindowClosed ? 1 : 0);

  ASSERT_TRUE(Completes(Entering(road) + road.saving + "wait Result"));
  EXPECT_EQ(CountResults(road), saved + 1);
  // Compared inside EXPECT_TRUE, so a difference does not print two whole media files.
  EXPECT_TRUE(ReadText(temp / road.source) == source);
}

INSTANTIATE_TEST_SUITE_P(, FaultSweep, testing::ValuesIn(Cases()), [](const auto& info) {
  return info.param.stage.road->name + "_" + info.param.stage.name + "_" + info.param.fault.name;
});

TEST_F(Saving, NeedsTheServerOnlyToFetchACube) {
  auto server = *ContentServer::Start({.folder = VELMIX_PROGRAM_DIR "/share/velmix/catalogue",
                                       .catalogueSeparator = "ab",
                                       .listServiceSeparator = "abcdefghijk"});
  home.WriteSettings("[ads]\nenabled = false\n[catalogue]\nhost = '" + server->settings().catalogueHost + R"('
separator = "ab"
list_service_separator = "abcdefghijk"
categories_path = "/categories"
cubes_path = "/cubes/")");
  Journey journey(home);
  ASSERT_TRUE(
      journey.Do("tap Categories/1\n" + Opening("clip.mp4") + "tap Looks/1\n" + kExporting + "tap Back"))
      << journey.Finish().log;
  // From here on nothing answers. The look was already used in the first export, so the ordinary
  // export still works, while exporting the look alone needs its cube and fails.
  server.reset();
  ASSERT_TRUE(journey.Do("tap LookOnly\ntap ExportLookOnly\nwait Notice\nsee could not be fetched\n" +
                         kExporting + "tap Done\n" + Entering(kPhoto) + kExporting))
      << journey.Finish().log;
  ASSERT_TRUE(Completed(journey.Finish()));
  // kPlugin stands here for any untrimmed export of the clip: one from before the server stopped
  // and one from after. The refused export of the look adds no file.
  EXPECT_EQ(CountResults(kPlugin), 2);
  EXPECT_EQ(CountResults(kPhoto), 1);
  EXPECT_THAT(Leftovers(), IsEmpty());
}

}  // namespace
}  // namespace velmix
