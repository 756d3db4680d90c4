/*
 * Checks how the app starts and ends: the size of its first scene, a second instance, the private
 * folder in the runtime folder, and the answers it gives without a display. Where the app has to
 * stay open a Journey drives it; the starts that end by themselves go through Velmix, which
 * returns their output and exit code.
 */
#include <sys/stat.h>

#include <csignal>

#include "tests/journey/fixture/journey_test.h"

namespace velmix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using namespace std::chrono_literals;

class Start : public JourneyTest {
 protected:
  ProgramOutput Velmix(std::vector<std::string> argv = {}) {
    argv.insert(argv.begin(), VELMIX_PROGRAM_DIR "/velmix");
    return *RunProgram(home.Command(argv), 60s);
  }
};

TEST_F(Start, ShowsTheStartSceneAtTheWindowsSizeAndDensity) {
  ASSERT_TRUE(Completes("wait startScene\nshot home.png", {"--size", "360x640", "--scale", "1.5"}));
  // 360 by 640 at a scale of 1.5 gives 540 by 960 pixels, and (539, 959) is the last of them, so
  // the scene must fill the window to its corner.
  EXPECT_EQ(PictureIn("home.png").size(), (Size{540, 960}));
  EXPECT_NE(PictureIn("home.png").at(539, 959), Rgba{});
  EXPECT_LT(outcome.EndOf("wait startScene"), outcome.EndOf("shot home.png"));
}

TEST_F(Start, ASecondInstanceSaysSoAndLeavesTheFirstAlone) {
  Journey first(home);
  ASSERT_TRUE(first.Do("wait startScene"));
  const auto privateFolders = NamesIn(home.runtime);

  const ProgramOutput second = Velmix();
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_THAT(second.errors, HasSubstr("already running"));
  // The refused start has neither added a folder nor removed the one in use.
  EXPECT_EQ(NamesIn(home.runtime), privateFolders);
  EXPECT_TRUE(Completed(first.Finish()));
}

TEST_F(Start, ThePrivateFolderGoesAtASignalOrAtTheNextStartAfterAKill) {
  // SIGKILL has to come first: its folder stays behind, and the next round then finds a single
  // one, which shows that the new start has cleared the old.
  for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    Journey journey(home);
    ASSERT_TRUE(journey.Do("wait startScene"));
    ASSERT_THAT(NamesIn(home.runtime), SizeIs(1));
    struct stat folder {};
    stat((home.runtime + "/" + NamesIn(home.runtime)[0]).c_str(), &folder);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    kill(journey.process().id(), signal);
    // A kill is reported as 128 + 9 = 137, while the other two signals lead to an orderly exit
    // with 0.
    EXPECT_EQ(journey.process().Wait(60s), signal == SIGKILL ? 128 + SIGKILL : 0);
    EXPECT_THAT(NamesIn(home.runtime), SizeIs(signal == SIGKILL ? 1 : 0));
  }
}

TEST_F(Start, AnswersWithoutADisplay) {
  home.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
  EXPECT_THAT(Velmix({"--version"}).output, testing::MatchesRegex("Velmix [0-9.]+\n"));
  EXPECT_THAT(Velmix({"--help"}).output, HasSubstr("--verbose"));
  EXPECT_THAT(Velmix().errors, HasSubstr("no display"));

  home.WriteSettings("[ads]\nenabled = 3\n");
  const ProgramOutput refused = Velmix();
  EXPECT_EQ(refused.exitCode, 1);
  // The bad value is on the second line of the settings, and the message names the file, that line
  // and the key.
  EXPECT_THAT(refused.errors, HasSubstr("/.config/velmix/settings.toml:2: enabled: expected true or false"));
  EXPECT_THAT(NamesIn(home.runtime), IsEmpty());
}

TEST_F(Start, AStepThatNeverEndsFailsAndSaysWhatTheScreenShows) {
  // No such control exists, so the step runs into its limit of 0.2 s.
  EXPECT_FALSE(Completes("tap Nothing", {"--step-limit", "0.2"}));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.log, HasSubstr("tap Nothing: not done after 0.2 s\nscene: startScene"));
}

}  // namespace
}  // namespace velmix
