/*
 * Checks the Unix family where FFmpeg is missing, replaced by a script, or can't get its pipe. The
 * tests steer this through PATH, which belongs to the whole process, so a test changes it before
 * the start and the fixture puts it back for the tests that follow.
 */
#include "bridge/extensions/unix/unix_family.h"

#include <cstdlib>
#include <filesystem>

#include "bridge/texture_writer_command.h"
#include "engine/io/files.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

/// The search path begins with a folder of the test's own, or is that alone.
class Unix : public FamilyTest {
 protected:
  ~Unix() override { setenv("PATH", searchPath_.c_str(), 1); }

  void RemoveFfmpeg() { setenv("PATH", (temp / "bin").c_str(), 1); }
  // The old search path stays behind the new folder, because a script may call programs such as
  // sleep.
  void ReplaceFfmpeg(const std::string& script) {
    std::filesystem::permissions(temp.Write("bin/ffmpeg", "#!/bin/sh\n" + script),
                                 std::filesystem::perms::owner_all);
    setenv("PATH", (temp / "bin:" + searchPath_).c_str(), 1);
  }

 private:
  // Read while the fixture is built, before a test can change the variable.
  const std::string searchPath_ = std::getenv("PATH");
};

TEST_P(Unix, AnFfmpegThatCannotBeStartedDoesNotReadAsRunning) {
  RemoveFfmpeg();
  auto& command = Add();
  command.Options = kEndless;
  EXPECT_THAT(Execute(command).reason, testing::HasSubstr("Can't start"));
  EXPECT_FALSE(command.IsRunning());
}

TEST_P(Unix, AFifoThatCannotBeMadeFailsTheStart) {
  // A plain file takes the place of the cache folder, so no FIFO can be created beneath it.
  std::filesystem::remove(folders().temporaryCache);
  ASSERT_TRUE(WriteFile(folders().temporaryCache, {}));
  auto& writer = Add<FfmpegWriteFromTexturesCommand>();
  writer.InputOptions = "-s 2x2";
  writer.OutputOptions = "-f null -";
  EXPECT_FALSE(Execute(writer).succeeded());
  EXPECT_EQ(ChildCount(), 0);
}

TEST_P(Unix, AStopEndsAnFfmpegThatIgnoresItsKey) {
  // With exec the child is sleep itself, which reads no keys. The stop therefore has to end it in
  // another way, long before the 600 s are over.
  ReplaceFfmpeg("exec sleep 600");
  auto& command = Add();
  command.Options = kEndless;
  command.StartFfmpeg();
  auto end = command.WaitForEnd();
  // The stop should meet a process that has started, not a start that is still pending.
  ASSERT_TRUE(StepUntil([&] { return command.IsRunning(); }));
  command.StopFfmpeg();
  EXPECT_FALSE(Await(std::move(end)).succeeded());
}

INSTANTIATE_TEST_SUITE_P(, Unix,
                         testing::Values(FamilyUnderTest{
                             "Unix", [](Host&) { return std::make_shared<UnixFamily>(); }}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace velmix
