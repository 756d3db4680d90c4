/*
 * Takes the whole app through scripts that begin on its home screen: importing a look, opening
 * categories, and meeting a catalogue that is odd, empty or out of reach. The fixture makes a cube
 * that turns everything green and a plain red clip, so the colour of one pixel tells which look is
 * on. A test with a catalogue of its own sets up the routes of a ScriptedServer and writes its
 * address to the settings before the app starts. Scripts check names and texts, and repeated shots
 * check the colours.
 */
#include <fmt/core.h>
#include <unistd.h>

#include "desktop/image/png_writer.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "engine/color/lut_strip.h"
#include "engine/io/files.h"
#include "tests/journey/fixture/journey_test.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/qt/many_scans.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

class Home : public JourneyTest {
 protected:
  Home() {
    // Two steps a side are enough for a constant colour. The ending in capitals has to be accepted
    // as well.
    temp.Write("green.CUBE", CubeText(BakeLutStrip(2, [](Rgb) { return Rgb{0, 1, 0}; }), "Green"));
    Ffmpeg({"-f", "lavfi", "-i", "color=red:s=64x64:r=10:d=1", "-pix_fmt", "yuv420p", temp / "clip.mp4"});
  }

  void UseServer(const ScriptedServer& server) { UseHost(server.host()); }
  void UseHost(std::string_view host) {
    home.WriteSettings(fmt::format(R"([catalogue]
host = "{}"
separator = "ab"
list_service_separator = "abcdefghijk"
categories_path = "/categories")",
                                   host));
  }

  /// Takes shots until one shows what is expected: a look or a picture has no object to wait for.
  template <typename Predicate>
  testing::AssertionResult ShotBecomes(Journey& journey, Predicate expected) const {
    // Up to 300 tries with a pause of 0.1 seconds, so at least half a minute. A step that fails
    // ends the loop early. On failure the journey is finished for the sake of its log and cannot
    // be used again.
    for (int tries = 0; tries < 300 && journey.Do("sleep 0.1\nshot now.png"); ++tries) {
      if (expected(PictureIn("now.png"))) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << journey.Finish().log;
  }
  /// Watches a pixel of the category panel's picture, or of the editor's preview.
  template <typename Predicate>
  testing::AssertionResult PreviewBecomes(Journey& journey, Predicate expected) const {
    return ShotBecomes(journey, [&](const Bitmap& shot) { return expected(shot.at(210, 300)); });
  }
  static bool IsGreen(Rgba pixel) { return pixel == Rgba{0, 255, 0}; }
  // Half of 255 is 127.5, which rounds to 128.
  static bool IsGrey(Rgba pixel) { return pixel == Rgba{128, 128, 128}; }
};

TEST_F(Home, AnImportReplacesTheLastCategoryAndIsOnInThePanelAndTheEditor) {
  Journey journey(home);
  ASSERT_TRUE(journey.Do("tap Categories/2\nwait Templates/2\nkey escape\ngone Category"));
  // Templates/2 was there in the category opened before. The imported one holds a single look, so
  // it must be gone.
  ASSERT_TRUE(journey.Do("pick green.CUBE\ntap ImportCube\nsee Imported from green.CUBE\ngone Templates/2"));
  ASSERT_TRUE(PreviewBecomes(journey, IsGreen));
  ASSERT_TRUE(journey.Do("pick clip.mp4\ntap PickVideo\nwait Looks/1"));
  // Green before any look is tapped in the editor: the import alone has turned it on.
  ASSERT_TRUE(PreviewBecomes(journey, IsGreen));
  // Tapping the look that is on turns it off, and its Strength slider goes. A second tap brings
  // both back.
  ASSERT_TRUE(journey.Do("tap Looks/1\ngone Strength\ntap Looks/1\nwait Strength"));
  EXPECT_TRUE(Completed(journey.Finish()));
}

TEST_F(Home, ARefusedFileSaysWhyAndLeavesTheOwnLookAsItWas) {
  temp.Write("curve.cube", "# a curve\nLUT_1D_SIZE 2\n0 0 0\n1 1 1\n");
  // Stands in for a look kept under the earlier name. The import must replace it, which the check
  // for mlut.png below confirms.
  temp.Write(".local/share/velmix/mlut.png", "an own look of long ago");
  Journey journey(home);
  ASSERT_TRUE(journey.Do("pick green.CUBE\ntap ImportCube\nwait Category\ntap Back"));
  const std::string ownLook = ReadText(home.appData + "/mlut.jpg");
  // The file is named .jpg but holds a PNG, so go by its first bytes and not by its ending.
  EXPECT_TRUE(ownLook.starts_with("\x89PNG"));
  EXPECT_FALSE(FileExists(home.appData + "/mlut.png"));

  ASSERT_TRUE(journey.Do("pick curve.cube\ntap ImportCube\nwait Notice\nsee curve.cube: line 2: only 3D"));
  ASSERT_TRUE(journey.Do("pick clip.mp4\ntap ImportCube\nwait Notice\nsee clip.mp4: line 1"));
  ASSERT_TRUE(journey.Do("pick clip.mp4\ntap PickVideo\ntap Looks/1\nsee Your look"));
  // Compared byte for byte with the look saved before the two refusals.
  EXPECT_EQ(ReadText(home.appData + "/mlut.jpg"), ownLook);
  EXPECT_THAT(journey.Finish().log, testing::HasSubstr("Invalid data on line 1\n"));
}

TEST_F(Home, ALookTappedInACategoryIsOnWhenTheEditorOpens) {
  const Bitmap grey = BakeLutStrip(2, [](Rgb) { return Rgb::Grey(0.5f); });
  ScriptedServer server;
  // No route is set for the first look's picture. Only the second can be fetched, and it turns
  // everything grey.
  server.Route("/categories", {.body = R"({"data":[{"IsActive":1,"Name":"Two","ListTemplate":[
      {"ID":1,"LinkJsonUrl":"/missing.png"},{"ID":2,"LinkJsonUrl":"/grey.png"}]}]})"});
  server.Route("/grey.png", {.body = std::string(AsText(*WritePng(grey)))});
  UseServer(server);
  Journey journey(home);
  ASSERT_TRUE(journey.Do("tap Categories/1\ntap Templates/2\npick clip.mp4\ntap PickVideo\nwait Looks/2"));
  ASSERT_TRUE(PreviewBecomes(journey, IsGrey));
  ASSERT_TRUE(journey.Do("tap Looks/0"));
  // Looks/0 is the blank entry, so the clip's own red returns. The bounds are wide because the
  // trip through yuv420p shifts the values a little.
  EXPECT_TRUE(PreviewBecomes(journey, [](Rgba pixel) { return pixel.r > 200 && pixel.b < 60; }));
}

TEST_F(Home, ACoverOfThousandsOfScansIsRefusedByItsNameAndTheOthersShow) {
  // Both covers come from the same blue picture and differ only in their number of scans, so
  // nothing else can explain why one shows and the other does not.
  const Bytes cover = ProgressiveJpeg(Bitmap({640, 640}, {60, 120, 200}));
  ScriptedServer server;
  server.Route("/categories", {.body = R"({"data":[{"IsActive":1,"Name":"Hostile","LinkThumbnail":"/h.jpg"},
      {"IsActive":1,"Name":"Plain","LinkThumbnail":"/p.jpg"}]})"});
  server.Route("/h.jpg", {.body = std::string(AsText(WithScans(cover, 2000)))});
  server.Route("/p.jpg", {.body = std::string(AsText(cover))});
  UseServer(server);
  Journey journey(home, {"--verbose"});
  ASSERT_TRUE(journey.Do("see Plain"));
  // Waits for the second cover first. Before that, a missing first cover might only mean that it
  // had not loaded yet.
  ASSERT_TRUE(ShotBecomes(journey, [](const Bitmap& shot) { return shot.at(70, 255).b > 150; }))
      << "the next cover shows";
  // Reads the very shot in which the second cover was seen, at the place of the first.
  EXPECT_LT(PictureIn("now.png").at(70, 150).b, 100) << "the refused cover is not shown";
  EXPECT_THAT(journey.Finish().log, testing::HasSubstr("/h.jpg: The picture is in 2000 scans"));
}

TEST_F(Home, TheCarouselOpensItsOwnCategoryOnTheTappedLook) {
  EXPECT_TRUE(Completes(R"(tap Categories/2
see Warm Film
tap Back
tap Trending/2
wait Category
see Golden Age
see Hold to compare)"));
}

// No category is opened on the way, and still the editor must offer at least six looks.
TEST_F(Home, AVideoPickedStraightAwayIsOfferedLooks) {
  EXPECT_TRUE(Completes("pick clip.mp4\ntap PickVideo\nsee Teal and Orange\ntap Looks/6"));
}

TEST_F(Home, AnEmptyCatalogueSaysSoUnderTheOfferOfAnUpdate) {
  ScriptedServer server;
  server.Route("/categories", {.body = R"({"data":[]})"});
  // The version is far above the app's own, so the prompt comes up and has to be dismissed before
  // the text beneath can be seen.
  server.Route("/services/update.json", {.body = R"({"versionCode":999,"url":"https://example.org/"})"});
  UseServer(server);
  EXPECT_TRUE(Completes("wait UpdatePrompt\ntap Later\ngone UpdatePrompt\nsee no categories yet"));
}

TEST_F(Home, LoadsTheCatalogueFromAHostNamedWithUnderscores) {
  if (geteuid() != 0) GTEST_SKIP() << "a hosts file of the app's own needs root";
  ScriptedServer server;
  server.Route("/categories",
               {.body = R"({"data":[{"IsActive":1,"Name":"Reached","LinkThumbnail":"/r.png"}]})"});
  server.Route("/r.png", {.body = std::string(AsText(*WritePng(Bitmap({8, 8}, {60, 120, 200}))))});
  // As a container set-up names its hosts, and with the scheme in capitals.
  home.hostsFile = temp.Write("hosts", "127.0.0.1 localhost catalogue_server\n::1 localhost\n");
  // Only scheme and address are replaced. The port stays, so the request still reaches the server.
  UseHost(ReplaceAll(server.host(), "http://127.0.0.1", "HTTP://catalogue_server"));
  EXPECT_TRUE(Completes("see Reached"));
  const auto asked = server.requests();
  ASSERT_FALSE(asked.empty());
  // The Host header carries the name with its underscore, and the port, but no scheme.
  EXPECT_EQ(asked.front().header("Host"), ReplaceAll(server.host(), "http://127.0.0.1", "catalogue_server"));
}

TEST_F(Home, WithoutItsServerTheListSaysSoAndAnOwnLookIsStillExported) {
  ScriptedServer server;
  UseServer(server);
  // Stopped only after its address is in the settings, so the app calls a port where nobody
  // answers any more.
  server.Stop();
  EXPECT_TRUE(Completes(R"(see The catalogue could not be loaded
gone Carousel
gone Showcase
pick green.CUBE
tap ImportCube
wait Category
pick clip.mp4
tap PickVideo
tap Looks/1
tap Export
wait Result)"));
}

}  // namespace
}  // namespace velmix
