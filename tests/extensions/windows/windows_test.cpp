/*
 * Covers starting, stopping and cleaning up FFmpeg runs on Windows. The first two suites run real
 * children through the engine's steps. The Script suite catches the script that a launcher wants
 * opened and reads it instead, so no connector ever answers, and the tests see both the text and
 * how the launcher deals with the silence. The digest check at the end stands alone.
 */
#include <optional>

#include "bridge/extensions/windows/packaged_programs.h"
#include "bridge/extensions/windows/script_family.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "platform/digest.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

using testing::HasSubstr;

class Windows : public FamilyTest {};

TEST_P(Windows, PassesNamesOutsideAsciiAndPercentSignsUnchanged) {
  // A command shell would expand %PATH%, drop the caret and end the command at the ampersand, so
  // the file has this exact name only if none of that happens.
  const std::string path = temp / "Łódź 山 %PATH% ^41 & 100%.wav";
  auto& command = Add();
  command.Options = "-f lavfi -i sine=d=0.1 " + Quoted(path);
  EXPECT_TRUE(Execute(command).succeeded());
  EXPECT_TRUE(FileExists(path));
}

TEST_P(Windows, RejectedOptionsAndAMissingProgramAreNoSuccess) {
  auto& command = Add();
  command.Options = "-no_such_option 1";
  EXPECT_THAT(Execute(command).reason, HasSubstr("Option not found"));
  // Windows does not delete the file of a program that is still running, so the first child must
  // be gone before its program is removed.
  ASSERT_TRUE(StepUntil([] { return ChildCount() == 0; }));
  RemoveFile(PackagedProgram(folders(), "ffmpeg"));
  EXPECT_THAT(Execute(command).reason, HasSubstr("Can't start"));
  EXPECT_FALSE(command.IsRunning());
}

TEST_P(Windows, ARunThatIsDestroyedAsItStartsLeavesNothing) {
  auto& command = Add();
  command.Options = kEndless;
  command.StartFfmpeg();
  // Taken before Destroy, since the command can't be asked for its end afterwards. The end must
  // still arrive, and as no success.
  auto end = command.WaitForEnd();
  ASSERT_TRUE(StepUntil([&] { return command.IsRunning(); }));
  command.Destroy();
  EXPECT_FALSE(Await(std::move(end)).succeeded());
}

VELMIX_FOR_EACH_FAMILY(Windows);

/// Where nothing but a kill ends a child that does not answer.
class WindowsProcess : public FamilyTest {};

// With -nostdin FFmpeg does not read its input, so the "q" that asks it to stop has no effect.
TEST_P(WindowsProcess, StopsAnFfmpegThatDoesNotListenWithoutWaitingInVain) {
  auto& command = Add();
  command.Options = std::string("-nostdin ") + kEndless;
  command.StartFfmpeg();
  std::string text;
  // Progress in the log proves that FFmpeg is at work, so the stop meets a running encoder and not
  // one that is still starting.
  ASSERT_TRUE(StepUntil([&] { return Contains(text += TakeLog(command), "time="); }));
  command.StopFfmpeg();
  const auto begun = std::chrono::steady_clock::now();
  Step();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(4))
      << "two seconds for an answer to \"q\", then the kill";
  EXPECT_FALSE(Await(command.WaitForEnd()).succeeded());
}

INSTANTIATE_TEST_SUITE_P(, WindowsProcess, testing::Values(Families().front()),
                         testing::PrintToStringParamName());

class Script : public EngineTest, public UrlOpener {
 protected:
  // Keeps the text of the script and runs nothing.
  void Open(const std::string& url) override { script = ReadText(url); }

  std::string script;
  EndedLaunches ended;
};

TEST_F(Script, ALaunchThatNothingAnswersFailsAndNoTextLeavesItsString) {
  FfmpegExecuteScriptWin launcher(folders(), *this, std::chrono::milliseconds(10), ended);
  EXPECT_FALSE(launcher.Execute(false, "tool", "", {})) << "there is no connector yet";
  // An empty file is enough: the launcher gets past its check for the connector, and nothing can
  // answer from it.
  ASSERT_TRUE(WriteFile(PackagedProgram(folders(), "NamedPipeConnecter"), {}));
  ASSERT_TRUE(launcher.ExecuteSingle(false, "tool", "\"\r\nMsgBox %PATH% é", {.PipeName = "p"}));
  // In a VBScript string a doubled quote stands for one. Line breaks, percent signs and the two
  // UTF-8 bytes of "é" become a caret with two hex digits, and the quote left open is closed, so
  // the text stays one string on one line.
  EXPECT_THAT(script, testing::EndsWith(R"( tool ""^0D^0AMsgBox ^25PATH^25 ^C3^A9""", 0, False)"));

  ASSERT_TRUE(StepUntil([&] { return launcher.Outcome().has_value(); }));
  EXPECT_THAT(launcher.Outcome()->error().message, HasSubstr("Nothing answered"));
  EXPECT_EQ(launcher.GetStream(0), nullptr);
  launcher.Dispose();
  EXPECT_THAT(NamesIn(folders().temporaryCache), testing::IsEmpty());
}

TEST_F(Script, SplitsTheTextAsEveryFamilyDoes) {
  FfmpegExecuteScriptWin launcher(folders(), *this, std::chrono::milliseconds(10), ended);
  ASSERT_TRUE(WriteFile(PackagedProgram(folders(), "NamedPipeConnecter"), {}));
  ASSERT_TRUE(launcher.ExecuteSingle(false, "tool", "-i\tin\r\"a\tb\"\v\f", {.PipeName = "p"}));
  // Outside quotes the tab, return, vertical tab and form feed separate arguments and shrink to
  // single spaces or vanish. The tab inside the quotes belongs to the argument and is kept as ^09.
  EXPECT_THAT(script, testing::EndsWith(R"( tool -i in ""a^09b""", 0, False)"));
  EXPECT_TRUE(StepUntil([&] { return launcher.Outcome().has_value(); }));
}

TEST_F(Script, AnEndBeforeTheConnectorHasAnsweredDoesNotWaitForIt) {
  ASSERT_TRUE(WriteFile(PackagedProgram(folders(), "NamedPipeConnecter"), {}));
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed);
    // The wait of 20 seconds is far above the 500 milliseconds allowed below, so an end that
    // waited for the connector would show. The optional lets the second round destroy the launcher
    // at a chosen moment.
    std::optional<FfmpegExecuteScriptWin> launcher(std::in_place, folders(), *this, std::chrono::seconds(20),
                                                   ended);
    ASSERT_TRUE(launcher->ExecuteSingle(false, "tool", "", {.PipeName = "p"}));
    const auto begun = std::chrono::steady_clock::now();
    destroyed ? launcher.reset() : launcher->Dispose();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(500));
    // In the second round the launcher no longer exists here, so the removal of its files can't
    // depend on it.
    EXPECT_TRUE(StepUntil([&] { return NamesIn(folders().temporaryCache).empty(); }))
        << "the files go once a late connector has had its time";
  }
}

// These are the well-known test values for "abc", so the digests are held against an outside
// reference.
TEST(Digest, GivesThePublishedValues) {
  EXPECT_EQ(HexDigest(DigestKind::kMd5, AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HexDigest(DigestKind::kSha256, AsBytes("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace velmix
