// Each sample is opened from the menu and worked as a user would. To see the screens, name a folder in
// VELMIX_SHOTS.

#include <fcntl.h>
#include <fmt/core.h>

#include <cstdlib>
#include <set>

#include "desktop/qt/window.h"
#include "engine/io/files.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "platform/posix/descriptor.h"
#include "samples/sample_app.h"
#include "samples/scenes/scenes.h"
#include "tests/journey/driver/driver.h"
#include "tests/journey/driver/ear.h"
#include "tests/journey/driver/script.h"
#include "tests/journey/driver/scripted_dialog.h"
#include "tests/journey/driver/sight.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix::Vantrel::Sample {
namespace {

// Opens the whole sample app at its menu, once for each family, and works it through scripts of
// taps and waits. App and window last for the whole test, so each call of Do goes on from the
// screen that the last one left.
class SampleScene : public QtEngineTest, public testing::WithParamInterface<std::string> {
 protected:
  SampleScene() {
    host.folders.packagedData = VELMIX_DATA_DIR "/packaged";
    host.folders.resources = VELMIX_DATA_DIR "/resources";
    app_.emplace(host.folders, &ear_, GetParam(), kMenuScene);
    window_.emplace(app_->engine(), Window::Options{.size = Size{420, 860}});
  }

  void TearDown() override {
    // After a failure the screen may be anywhere, and further steps would bury the first message
    // under others.
    if (HasFailure()) return;
    if (const char* folder = std::getenv("VELMIX_SHOTS"))
      Do(fmt::format("shot {}/{}.png", folder, shown().name()));
    if (shown().name() != kMenuScene) Do("key escape\nwait Samples");
    // Back in the menu, a sample must have left nothing behind in the app's private folder.
    EXPECT_THAT(NamesIn(folders().appPrivate), testing::IsEmpty());
  }

  /// Throws if a step fails.
  void Do(std::string_view steps) {
    // Script reads from a descriptor, so the steps go through a file.
    const Descriptor file(open(temp.Write("script", steps).c_str(), O_RDONLY));
    Script script(file.get());
    const Result<> outcome =
        Driver(app_->engine(), *window_, dialog_, ear_, script).Run([](const std::string&) {});
    // An ASSERT would leave just this helper and let the test go on; an exception ends the test at
    // the failed step.
    if (!outcome) throw std::runtime_error(outcome.error().message);
  }

  /// Waits until the middle of the picture has shown several of the clip's warm colours.
  void SeeTheClipPlay() {
    Do("wait Well");
    const Object& well = *FindNamed(shown(), "Well").at(0);
    std::vector<Rgba> seen;
    // Each turn runs one frame of the window, and real time sets the limit, so a picture that
    // stands still fails after a minute instead of hanging.
    for (const SystemClock realTime; seen.size() < 4; window_->RunFrame()) {
      if (realTime.Now() > 60) throw std::runtime_error("the clip does not play");
      // Looked up anew for each frame, since the layout may still move the well.
      const Vec2 middle = app_->engine().screen().VisibleRect(well).centre();
      const Rgba pixel = window_->Picture().at(static_cast<int>(middle.x), static_cast<int>(middle.y));
      // Red must lead blue by more than 40, so (200, 100, 50) counts while greys and an empty
      // background don't. Four different colours show that the picture moves and is not a single
      // still.
      if (pixel.r > pixel.b + 40 && std::ranges::count(seen, pixel) == 0) seen.push_back(pixel);
    }
  }

  // Waits for the result to be announced and then counts the different bitmaps given to the
  // picture. Unlike the check above, it asks nothing of their colours.
  void SeeTheResultPlay() {
    Do("see Saved as");
    const RawImage& image = *FindNamed(shown(), "Picture").at(0)->Get<RawImage>();
    std::set<SharedBitmap> seen;
    for (const SystemClock realTime; seen.size() < 4; window_->RunFrame()) {
      if (realTime.Now() > 60) throw std::runtime_error("the result does not play");
      if (image.texture) seen.insert(image.texture->bitmap());
    }
  }

  Object& shown() { return app_->engine().scene(); }
  std::string Saved(std::string_view name) const { return fmt::format("{}/{}", folders().appData, name); }
  double FrameCount(std::string_view name) const {
    // ffprobe reads the file through and counts the video packets, one to a frame in these files,
    // without trusting a count in the header. The format options strip wrapper and key, which
    // leaves a bare number for stod.
    return std::stod(Ffprobe({"-count_packets", "-select_streams", "v", "-show_entries",
                              "stream=nb_read_packets", "-of", "default=nw=1:nk=1", Saved(name)}));
  }

 private:
  // Members are destroyed from the last to the first: the window goes before the engine it shows,
  // and the app before the ear whose address it was given.
  ScriptedDialog dialog_;
  Ear ear_;
  std::optional<SampleApp> app_;
  std::optional<Window> window_;
};

TEST_P(SampleScene, MenuLeadsToEverySampleAndBackAtOnce) {
  // Back is tapped as soon as the page is there, so a sample is also left while its work may just
  // be starting.
  for (const std::string& name : SceneNames()) {
    if (name != kMenuScene) Do("tap " + name + "\nwait Page\ntap Back\nwait Samples");
  }
}

TEST_P(SampleScene, PlayerPausesSeeksAndLoops) {
  Do("tap Player");
  SeeTheClipPlay();
  // The button names what a tap would do, so "Play" means paused. After the jump to 6.2 seconds
  // and a tap, the time can show 00:00:00 again when the clip has run past its end and begun anew.
  Do("tap Loop\ntap Play\nsee Play\nset Time 6.2\nsee 00:00:06\ntap Play\nsee Pause\nsee 00:00:00\nsee "
     "00:00:01");
}

TEST_P(SampleScene, FfplayPausesAndSeeks) {
  Do("tap Ffplay");
  SeeTheClipPlay();
  // Here the time is a share of the length and not seconds as in the Player: 0.66 of a clip of
  // about eight seconds is a little over five.
  Do("tap Loop\ntap Play\nset Time 0.66\nsee 00:00:05\ntap Play\nsee 00:00:06");
}

TEST_P(SampleScene, MeshShowsTheClip) {
  Do("tap Mesh\nsleep 1.5");
  SeeTheClipPlay();
}

TEST_P(SampleScene, SkyboxShowsTheClip) {
  Do("tap Skybox\nsleep 1.5");
  SeeTheClipPlay();
}

TEST_P(SampleScene, BytesPlayerShowsTheStream) {
  Do("tap BytesPlayer");
  SeeTheClipPlay();
}

TEST_P(SampleScene, ConvertShowsItsProgressAndItsResult) {
  // A text is matched by a part of it, so "00:00:0" stands for any remaining time under ten
  // seconds.
  Do("tap Convert\nsee RemainingTime: 00:00:0\nsee Status: Is Finished");
  SeeTheResultPlay();
  EXPECT_EQ(FrameCount("converted.mp4"), 240);
}

TEST_P(SampleScene, RelaySavesEveryFrame) {
  Do("tap Relay\nsee Saved as");
  SeeTheClipPlay();
  EXPECT_EQ(FrameCount("relayed.mkv"), 240);
}

TEST_P(SampleScene, BatchSavesEveryFrame) {
  Do("tap Batch");
  SeeTheResultPlay();
  EXPECT_EQ(FrameCount("batch.mp4"), 240);
}

TEST_P(SampleScene, CaptureRecordsPictureAndSound) {
  Do("tap Capture\nsee Status: Is Running");
  // Waits for the file to appear, but gives up once the status is no longer running, so a capture
  // that fails early doesn't leave the loop turning for ever.
  while (!FileExists(Saved("capture.mp4")) &&
         std::ranges::count(ShownTexts(shown()), "Status: Is Running...") > 0)
    Do("sleep 0.1");
  Do("sleep 3\ntap Stop");
  SeeTheResultPlay();
  // How many frames a live capture gets depends on the machine, so it must just be more than a
  // still. The sound needs a sample above 0.1, which a silent track would not have.
  EXPECT_GT(FrameCount("capture.mp4"), 1);
  EXPECT_THAT(DecodeSamples(Saved("capture.mp4")), testing::Contains(testing::Gt(0.1f)));
}

TEST_P(SampleScene, CapabilitiesListsEachKind) {
  // Encoders are listed without a tap. After that each heading is awaited before the next tap, so
  // every list has to arrive and not just the last.
  Do("tap Capabilities\nsee Encoders:\ntap Decoders\nsee Decoders:\ntap Formats\nsee Demuxing supported\n"
     "tap Protocols\nsee Supported file protocols\ntap Codecs\nsee Decoding supported");
}

// The family's name becomes the end of the test's name, so a failure or a filter names the family
// and not a bare index.
INSTANTIATE_TEST_SUITE_P(, SampleScene, testing::ValuesIn(FamilyNames()),
                         [](const auto& each) { return each.param; });

}  // namespace
}  // namespace velmix::Vantrel::Sample
