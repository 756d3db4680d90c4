/*
 * Checks how packaged files reach FFmpeg on the Android family: as copies in a cache folder, made
 * for the arguments that name them. An index lists what is packaged, so a test writes its files
 * first, then calls MakeIndex or writes an index by hand, and only then copies. Copy runs the
 * copying routine to its end and counts the files written, while the first test goes through a
 * whole command.
 */
#include "bridge/android/android_family.h"
#include "bridge/ffmpeg_command.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PackagedFiles : public EngineTest {
 protected:
  void MakeIndex() {
    const Arguments argv = {CMAKE_PROGRAM, "-DFOLDER=" + folders().packagedData, "-P", INDEX_SCRIPT};
    ASSERT_EQ(RunProgram(argv, std::chrono::minutes(1))->exitCode, 0);
  }

  /// Returns how many files were written.
  std::size_t Copy(const std::string& argument) {
    // The count comes from this list, so it has to start empty. The copies themselves stay on
    // disk, which the repeated calls rely on.
    copier.DeleteAssets.clear();
    const RoutineHandle copying =
        scene().Add<Component>().StartRoutine(copier.StreamingAssetsCopyPath(engine(), argument));
    EXPECT_TRUE(StepUntil([&] { return !copying.running(); }));
    return copier.DeleteAssets.size();
  }

  const std::string copies = temp / "cache/Vantrel_temp";
  StreamingAssetsCopyPathClass copier;
};

TEST_F(PackagedFiles, ReachFfmpegAsCopiesThatGoWithTheCommand) {
  ASSERT_TRUE(MakeFolder(temp / "packaged/a clip"));
  // Three frames a second for one second give 1.png to 3.png.
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=16x16:r=3:d=1", temp / "packaged/a clip/%d.png"});
  temp.Write("packaged/a clip/other.txt", "not asked for");
  MakeIndex();

  ChildFfmpegKit kit;
  const AndroidFamily family(kit);
  auto& command = scene().Add<FfmpegCommand>(family);
  command.Options = "-i \"{STREAMING_ASSETS_PATH}/a clip/%d.png\" -c copy " + Quoted(temp / "out.mov");
  auto end = command.WaitForEnd();
  EXPECT_TRUE(StepUntil([&] { return end.done(); }));
  // The text file beside the pictures does not fit the pattern and is not copied. The copies
  // outlast the run and go when the command is destroyed.
  EXPECT_THAT(NamesIn(copies + "/a clip"), ElementsAre("1.png", "2.png", "3.png"));
  command.Destroy();
  EXPECT_THAT(NamesIn(copies + "/a clip"), IsEmpty());
  EXPECT_EQ(Probe(temp / "out.mov", "stream=nb_frames"), "3");
}

TEST_F(PackagedFiles, AreCopiedAgainOnlyWhenTheCopyDiffers) {
  temp.Write("packaged/007.txt", "true");
  MakeIndex();
  // The pattern does not pick up 007.txt, though naming the file outright in the next call does.
  EXPECT_EQ(Copy("{STREAMING_ASSETS_PATH}/%03d.txt"), 0u);
  const std::string argument = "'" + folders().packagedData + "/007.txt'";
  EXPECT_EQ(Copy(argument), 1u);
  EXPECT_EQ(Copy(argument), 0u);
  // Five characters where the packaged file has four, so the copy differs in length as well as in
  // content.
  temp.Write("cache/Vantrel_temp/007.txt", "stale");
  EXPECT_EQ(Copy(argument), 1u);
  EXPECT_EQ(ReadText(copier.PathInStreamingAssetsCopy), "true");
}

TEST_F(PackagedFiles, ABadIndexLineLeavesNoFileAndHindersNoOther) {
  temp.Write("outside.txt", "theirs");
  temp.Write("packaged/sub/good.txt", "ours");
  temp.Write("cache/Vantrel_temp/gone.txt", "stale");
  // Two lines try to climb out of the folder, one names a file that isn't packaged and one has no
  // tab. The last two name the same good file, with an extra field and with backslashes and CRLF,
  // and together lead to a single copy.
  temp.Write("packaged/_Vantrel_files.txt",
             "0\t/../outside.txt\n0\t\\..\\outside.txt\n0\t/gone.txt\nno tab\n0\t/sub/good.txt\tthird\n"
             "0\t\\sub\\good.txt\r\n");
  EXPECT_EQ(Copy("{STREAMING_ASSETS_PATH}/%s.txt"), 1u);
  // A copy made for "/../outside.txt" would have landed here, beside the folder of copies.
  EXPECT_THAT(NamesIn(temp / "cache"), ElementsAre("Vantrel_temp"));
  // The old copy of gone.txt has to be removed too, so that FFmpeg can't be given stale content
  // when the packaged file can't be read.
  EXPECT_THAT(NamesIn(copies), ElementsAre("sub"));
  EXPECT_TRUE(log.Has("gone.txt"));
}

}  // namespace
}  // namespace velmix
