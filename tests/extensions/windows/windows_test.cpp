#include "bridge/extensions/windows/packaged_programs.h"
#include "bridge/extensions/windows/script_family.h"
#include "engine/io/files.h"
#include "platform/digest.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

using testing::HasSubstr;

class Windows : public FamilyTest {};

TEST_P(Windows, PassesNamesOutsideAsciiAndPercentSignsUnchanged) {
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
  ASSERT_TRUE(StepUntil([] { return ChildCount() == 0; }));
  RemoveFile(PackagedProgram(folders(), "ffmpeg"));
  EXPECT_THAT(Execute(command).reason, HasSubstr("Can't start"));
  EXPECT_FALSE(command.IsRunning());
}

TEST_P(Windows, ARunThatIsDestroyedAsItStartsLeavesNothing) {
  auto& command = Add();
  command.Options = kEndless;
  command.StartFfmpeg();
  auto end = command.WaitForEnd();
  ASSERT_TRUE(StepUntil([&] { return command.IsRunning(); }));
  command.Destroy();
  EXPECT_FALSE(Await(std::move(end)).succeeded());
}

VELMIX_FOR_EACH_FAMILY(Windows);

class Script : public EngineTest, public UrlOpener {
 protected:
  void Open(const std::string& url) override { script = ReadText(url); }

  std::string script;
};

TEST_F(Script, ALaunchThatNothingAnswersFailsAndNoTextLeavesItsString) {
  FfmpegExecuteScriptWin launcher(folders(), *this, std::chrono::milliseconds(10));
  EXPECT_FALSE(launcher.Execute(false, "tool", "", {})) << "there is no connector yet";
  ASSERT_TRUE(WriteFile(PackagedProgram(folders(), "NamedPipeConnecter"), {}));
  ASSERT_TRUE(launcher.ExecuteSingle(false, "tool", "\"\r\nMsgBox %PATH% é", {.PipeName = "p"}));
  EXPECT_THAT(script, testing::EndsWith(R"( tool ""^0D^0AMsgBox ^25PATH^25 ^C3^A9""", 0, False)"));

  ASSERT_TRUE(StepUntil([&] { return launcher.Outcome().has_value(); }));
  EXPECT_THAT(launcher.Outcome()->error().message, HasSubstr("Nothing answered"));
  EXPECT_EQ(launcher.GetStream(0), nullptr);
  launcher.Dispose();
  EXPECT_THAT(NamesIn(folders().temporaryCache), testing::IsEmpty());
}

TEST_F(Script, SplitsTheTextAsEveryFamilyDoes) {
  FfmpegExecuteScriptWin launcher(folders(), *this, std::chrono::milliseconds(10));
  ASSERT_TRUE(WriteFile(PackagedProgram(folders(), "NamedPipeConnecter"), {}));
  ASSERT_TRUE(launcher.ExecuteSingle(false, "tool", "-i\tin\r\"a\tb\"\v\f", {.PipeName = "p"}));
  EXPECT_THAT(script, testing::EndsWith(R"( tool -i in ""a^09b""", 0, False)"));
  EXPECT_TRUE(StepUntil([&] { return launcher.Outcome().has_value(); }));
}

TEST(Digest, GivesThePublishedValues) {
  EXPECT_EQ(HexDigest(DigestKind::kMd5, AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HexDigest(DigestKind::kSha256, AsBytes("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace velmix
