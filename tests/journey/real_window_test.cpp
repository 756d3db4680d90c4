/*
 * Runs the plain velmix program, not the test driver, on a virtual X display, and works its window
 * from outside. One test installs the app, starts it from there and closes it; the other starts it
 * with settings that it must refuse.
 */
#include "engine/io/files.h"
#include "tests/journey/fixture/journey_test.h"
#include "tests/journey/runner/virtual_display.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;

class RealWindow : public JourneyTest {
 protected:
  // The display is a member, so its server already runs when this body asks for the variables.
  RealWindow() { home.environment = display.Environment(); }

  VirtualDisplay display;
};

TEST_F(RealWindow, TheInstalledAppShowsItsWindowAndEndsWhenThatIsClosed) {
  const std::vector<std::string> install{"cmake", "--install", VELMIX_PROGRAM_DIR "/app", "--prefix",
                                         temp / "usr"};
  ASSERT_EQ(RunProgram(install, 60s)->exitCode, 0);
  EXPECT_TRUE(FileExists(temp / "usr/share/applications/velmix.desktop"));
  EXPECT_EQ(PictureIn("usr/share/icons/hicolor/48x48/apps/velmix.png").size(), (Size{48, 48}));

  // Each logical pixel becomes two, so the 840 by 1720 expected below is a window of 420 by 860.
  home.environment.push_back("QT_SCALE_FACTOR=2");
  ChildProcess app =
      *ChildProcess::Start(home.Command({temp / "usr/bin/velmix"}), {.errors = ChildStreams::kPipe});
  const auto window = display.WaitForPaintedWindow("Velmix");
  EXPECT_EQ(display.PictureOf(window).size(), (Size{840, 1720}));
  // Shows that the folder exists while the app runs; without this, its absence at the end would
  // prove nothing.
  EXPECT_THAT(NamesIn(home.runtime), testing::Contains(testing::StartsWith("velmix-private-")));

  display.Close(window);
  ASSERT_EQ(app.Wait(60s), 0);
  EXPECT_EQ(ReadToEnd(app.errors()), "");  // such as a warning about data that it could not find
  EXPECT_THAT(NamesIn(home.runtime), testing::Each(testing::Not(testing::StartsWith("velmix-private-"))));
}

TEST_F(RealWindow, AStartFromTheLauncherShowsWhyItIsRefused) {
  home.WriteSettings("wrong");
  ChildProcess app = *ChildProcess::Start(home.Command({VELMIX_PROGRAM_DIR "/velmix", "--launcher"}));
  display.Close(display.WaitForPaintedWindow("Velmix can't start"));
  // The program stays until its message is closed, and then still reports failure by its exit
  // code.
  EXPECT_EQ(app.Wait(60s), 1);
}

}  // namespace
}  // namespace velmix
