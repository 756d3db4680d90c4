// Our FFmpegKit, and the Android back end over it.

#include <cstdlib>

#include "bridge/android/android_family.h"
#include "bridge/texture_writer_command.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "tests/bridge/support/test_system.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Drives ChildFfmpegKit directly through its sessions, or through a command on the Android family.
// The fixture starts with a default kit. UseScript puts another in its place, so it has to come
// before Add and before the sessions that are to use the script.
class Kit : public EngineTest {
 protected:
  /// Has a shell script stand in for FFmpeg. It may `await` a file that the test makes.
  void UseScript(const std::string& body, std::chrono::milliseconds grace) {
    // Copied by another process: a file that we had open for writing might be busy when it is started.
    const std::string text =
        temp.Write("text", "#!/bin/sh\ncd '" + temp.path() +
                               "'\nawait() { until [ -e $1 ]; do sleep 0.01; done; }\n" + body);
    // The install program also sets the executable bit. The script changes into temp, so the names
    // it waits for or touches are files there.
    ASSERT_EQ(RunProgram(Arguments{"install", text, temp / "ffmpeg"}, 60s)->exitCode, 0);
    // The grace is how long a cancelled run may take to end before it is killed.
    kit.emplace(temp / "ffmpeg", "", grace);
  }

  template <typename Command = FfmpegCommand>
  Command& Add() {
    // Each call replaces the family, so a test adds one command and no more.
    auto& command = scene().Add<Command>(family.emplace(*kit));
    command.ExecuteOnStart = false;
    return command;
  }

  // Can be asked again after a run has ended, and then gives that same end.
  RunEnd EndOf(FfmpegCommand& command) {
    auto end = command.WaitForEnd();
    EXPECT_TRUE(StepUntil([&] { return end.done(); }));
    return end.Take();
  }

  // The scripts ignore their arguments, so none are given. Waiting for a word of output makes sure
  // that the script has got past the lines before it, such as setting a trap.
  std::shared_ptr<FfmpegSession> StartUntil(std::string_view output) {
    auto session = kit->executeAsync("", {});
    EXPECT_TRUE(StepUntil([&] { return Contains(session->getOutput(), output); }));
    return session;
  }

  std::optional<int> CodeOf(const FfmpegSession& session) {
    EXPECT_TRUE(StepUntil([&] { return session.getReturnCode().has_value(); }));
    return session.getReturnCode();
  }

  // Declared before the family, which is built over it, so that the family is destroyed first.
  std::optional<ChildFfmpegKit> kit{std::in_place};
  std::optional<AndroidFamily> family;
};

TEST_F(Kit, EncodesH264ThatPhonesPlayWithWhicheverEncoderThereIs) {
  // The lane that sets this variable is there to run the real encoder.
  const bool real = std::getenv("VELMIX_FFMPEG_DIR") || Contains(Ffmpeg({"-encoders"}), "libopenh264");
  auto& writer = Add<FfmpegWriteFromTexturesCommand>();
  writer.InputOptions = "-y -s 64x32 -r 30";
  writer.OutputOptions = " -c:v libopenh264 -b:v 10000000 " + Quoted(temp / "clip.mp4");
  // The second run shows that the writer can be used again after EndInput, with -y replacing the
  // first clip.
  for (int run = 0; run < 2; ++run) {
    writer.ExecuteFfmpeg();
    for (int i = 0; i < 10; ++i) writer.mWriteNow(MakeTexture(Bitmap({64, 32}, {200, 100, 50})));
    // Without this FFmpeg would go on waiting for frames and the run would not end.
    writer.EndInput();
    ASSERT_TRUE(EndOf(writer).succeeded());
  }
  EXPECT_EQ(Probe(temp / "clip.mp4", "stream=codec_name,has_b_frames,pix_fmt,nb_frames"),
            "h264\n0\nyuv420p\n10");
  // libx264 writes its name into the stream it makes, so the file itself tells which encoder ran.
  EXPECT_EQ(Contains(ReadText(temp / "clip.mp4"), "x264 - core"), !real);
  // Two runs fall back to the other encoder, but the log mentions it once.
  EXPECT_EQ(log.Count("encoding with libx264 instead"), real ? 0 : 1);
}

TEST_F(Kit, AMissingFfmpegFailsEachStartAndLeavesNoPipe) {
  kit.emplace("no-such-ffmpeg", "no-such-ffprobe", 1s);
  auto& writer = Add<FfmpegWriteFromTexturesCommand>();
  writer.OutputOptions = "-c:v libopenh264 -f null -";
  for (int start = 1; start <= 2; ++start) {
    writer.StartFfmpeg();
    // 127 is the code that a shell gives for a command it can't find.
    EXPECT_THAT(EndOf(writer),
                testing::FieldsAre(127, "Can't start no-such-ffmpeg: No such file or directory"));
    EXPECT_EQ(log.Count("no-such-ffmpeg"), start);
    EXPECT_TRUE(writer.IsFinished());
    EXPECT_THAT(NamesIn(folders().appPrivate), testing::IsEmpty());
  }
  EXPECT_EQ(kit->execute("-version")->getState(), SessionState::FAILED);
}

TEST_F(Kit, APipeThatCantBeMadeFailsTheStart) {
  // This folder is never made, so there is no place to create the pipe in.
  host.folders.appPrivate = temp / "missing";
  auto& writer = Add<FfmpegWriteFromTexturesCommand>();
  writer.StartFfmpeg();
  EXPECT_THAT(EndOf(writer).reason, HasSubstr("Can't make the pipe"));
  EXPECT_EQ(ChildCount(), 0);
}

TEST_F(Kit, ADiskThatFillsUnderTheLastBytesIsAFailure) {
  auto& command = Add();
  // Linux answers each write to /dev/full with "no space left". The 0.01 s of sound are 441
  // samples, or 882 bytes, and without flushing they stay in FFmpeg's buffer until it closes the
  // output, so the error comes at the very end.
  command.Options = "-y -f lavfi -i sine=d=0.01 -flush_packets 0 -f s16le /dev/full";
  command.StartFfmpeg();
  const RunEnd end = EndOf(command);
  EXPECT_NE(end.code, 0);
  EXPECT_THAT(end.reason, HasSubstr("No space left"));
}

TEST_F(Kit, AfterAStopTheBackEndKnowsNothingOfItsRun) {
  UseScript("echo going >&2; kill -9 $$", 1s);
  auto& command = Add();
  command.Options = "-i x";
  command.StartFfmpeg();
  // A death by signal is reported as 128 plus its number: 128 + 9 = 137.
  EXPECT_THAT(EndOf(command), testing::FieldsAre(137, "FFmpeg was killed by signal 9"));
  EXPECT_EQ(command.ReturnCode(), 137);
  command.StopFfmpeg();
  Step();
  // After the stop the figures from the back end are back at their idle values, while the end that
  // the command recorded, asked for last, still says 137.
  EXPECT_EQ(command.ReturnCode(), 0);
  EXPECT_EQ(command.CurrentTime(), TimeSpan(-1));
  EXPECT_EQ(command.RemainingTime(), TimeSpan(0));
  EXPECT_EQ(EndOf(command).code, 137);
}

TEST_F(Kit, LogsWholeLinesOnly) {
  // A CR ends a line too, and comes out as LF. "rotation of -" has to be held back until "90"
  // follows, or a reader of the log would see half a number. The final "last" has no line end and
  // is still delivered when the run closes.
  UseScript("printf 'one\\rrotation of -' >&2; await more; printf '90\\nlast' >&2", 1s);
  const auto session = StartUntil("one");
  EXPECT_EQ(session->getOutput(), "one\n");
  temp.Write("more", "");
  EXPECT_EQ(CodeOf(*session), 0);
  // The first line with its LF is 4 characters long, so this reads what came after it.
  EXPECT_EQ(session->getOutput(4), "rotation of -90\nlast\n");
}

TEST_F(Kit, KillsARunThatIgnoresItsCancelOrHasNothingToClose) {
  for (const bool force : {false, true}) {
    // The script ignores TERM. With a grace of 10 ms it is killed when that is over. With 10
    // minutes the test can finish in time only if the force flag skips the wait.
    UseScript("trap '' TERM; echo ready >&2; await never", force ? 10min : 10ms);
    const auto session = StartUntil("ready");
    if (force) kit->set_force_stop_flag(session->getSessionId());
    kit->cancel_operation(session->getSessionId());
    // The kill came from a cancel, so the code is 255 and not 137.
    EXPECT_EQ(CodeOf(*session), 255);
    EXPECT_EQ(ChildCount(), 0);
  }
}

TEST_F(Kit, ACancelStillCountsOnceTheLogHasClosed) {
  for (const bool force : {false, true}) {
    // The script closes its stderr and lives on, so the end of the log must not be taken for the
    // end of the process. With no log left to watch, it reports through a file.
    UseScript("echo ready >&2; exec 2>&-; touch closed; await never", 10ms);
    const auto session = kit->executeAsync("", {});
    ASSERT_TRUE(StepUntil([&] { return FileExists(temp / "closed"); }));
    if (force) kit->set_force_stop_flag(session->getSessionId());
    kit->cancel_operation(session->getSessionId());
    // Not 137, from a kill when the child has not exited 30 s after its log closed.
    EXPECT_EQ(CodeOf(*session), 255);
    EXPECT_EQ(ChildCount(), 0);
    // Otherwise the second pass would find the file of the first and cancel too early.
    RemoveFile(temp / "closed");
  }
}

TEST_F(Kit, StartsNoRunWhileACancelledOneIsStillClosingItsFile) {
  // The first run makes "open" and, when cancelled, needs 0.3 s to rename it to "closed", well
  // within the grace. A run that starts while "open" is there exits with 9, and one that finds
  // "closed" exits with 0.
  UseScript(
      "[ -e open ] && exit 9; [ -e closed ] && exit 0\n"
      "trap 'sleep 0.3; mv open closed; exit 0' TERM; touch open; echo ready >&2; await never",
      1min);
  const auto first = StartUntil("ready");
  kit->cancel_operation(first->getSessionId());
  // Asked for right after the cancel, so a code of 0 proves that this run was held back until the
  // first had ended.
  EXPECT_EQ(CodeOf(*kit->executeAsync("", {})), 0);
  // The script itself exits with 0 after its trap, but a cancelled run still counts as 255.
  EXPECT_EQ(first->getReturnCode(), 255);
}

TEST_F(Kit, ProbesAndGivesTheWholeAnswer) {
  Ffmpeg({"-f", "lavfi", "-i", "sine=d=0.1", temp / "a tone.wav"});
  const auto probe = kit->execute("-i " + Quoted(temp / "a tone.wav") + " -show_streams");
  EXPECT_EQ(probe->getReturnCode(), 0);
  EXPECT_THAT(probe->getOutput(),
              testing::AllOf(HasSubstr("\nsample_rate=44100\n"), testing::EndsWith("[/STREAM]\n")));
}

}  // namespace
}  // namespace velmix
