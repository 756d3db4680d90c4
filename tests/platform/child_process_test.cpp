/*
 * Runs real programs such as sh, sleep and cat, and checks what comes back from them. RunProgram
 * waits for the end and gives output, errors and exit code together, while ChildProcess leaves the
 * child running so that a test can talk to it through pipes, stop it or drop it. Several tests
 * depend on order: the child must have answered before it is signalled, and an orphan must be
 * collected by this process after its parent has died. The last test turns to the FFmpeg helpers,
 * making a small clip and reading it back.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "platform/line_reader.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr ChildStreams kTalking{.input = ChildStreams::kPipe, .output = ChildStreams::kPipe};

TEST(ChildProcess, PassesArgumentsAsTheyAreAndGivesOutputErrorsAndCode) {
  // The second "sh" fills $0, so "$@" holds the three arguments after it. printf repeats its
  // format for each one, and the empty argument shows as a bar of its own. $HOME stays unexpanded
  // because no shell reads it as code.
  const auto run = RunProgram(
      Arguments{"sh", "-c", "printf '%s|' \"$@\"; echo oh >&2; exit 7", "sh", "a b", "$HOME;", ""}, 60s);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->output, "a b|$HOME;||");
  EXPECT_EQ(run->errors, "oh\n");
  EXPECT_EQ(run->exitCode, 7);
}

TEST(ChildProcess, SaysWhyAProgramGaveNoAnswer) {
  EXPECT_EQ(RunProgram(Arguments{"no-such-program"}, 60s).error().message,
            "Can't start no-such-program: No such file or directory");
  EXPECT_THAT(RunProgram(Arguments{"sleep", "600"}, 10ms).error().message, HasSubstr("did not end"));
}

TEST(ChildProcess, InheritsNoStrayDescriptor) {
  // Opened without O_CLOEXEC, so a plain fork and exec would hand it on to the child.
  const int stray = open("/dev/null", O_RDONLY);
  // The closing ":" keeps the shell from replacing itself with ls. Otherwise $$ would be ls, and
  // its own handle on the folder would be listed too.
  const auto run = RunProgram(Arguments{"sh", "-c", "ls /proc/$$/fd; :"}, 60s);
  close(stray);
  EXPECT_EQ(run->output, "0\n1\n2\n");
}

TEST(ChildProcess, StopAsksFirstAndThenKills) {
  auto polite = ChildProcess::Start(Arguments{"sleep", "600"});
  // sleep dies of SIGTERM at once, so the minute is not used up. An end by signal is reported as
  // 128 plus its number, here 143.
  EXPECT_EQ(polite->Stop(60s), 128 + SIGTERM);

  // The shell says "ready" once it ignores SIGTERM; a signal sent earlier would still end it. Then
  // "read" holds it open on its input.
  auto deaf = ChildProcess::Start(Arguments{"sh", "-c", "trap '' TERM; echo ready; read line"}, kTalking);
  ASSERT_EQ(LineReader(deaf->output()).ReadLine(), "ready");
  EXPECT_EQ(deaf->Stop(10ms), 128 + SIGKILL);
  // Writing to a dead child must come back as false and not end the tests with SIGPIPE.
  EXPECT_FALSE(deaf->input().Write(AsBytes("late")));
}

TEST(ChildProcess, OutlivesTheThreadThatStartedItButNotItsOwner) {
  std::optional<ChildProcess> child;
  // Linux sends a parent-death signal when the thread that forked ends, not the whole process, so
  // a child started from a short-lived thread could die too early.
  std::thread([&] { child = *ChildProcess::Start(Arguments{"cat"}, kTalking); }).join();
  // cat returns the bytes unchanged, so the reader itself must take "\r\n" as one line end, a lone
  // "\r" as another, and keep the empty line.
  ASSERT_TRUE(child->input().Write(AsBytes("one\r\ntwo\rthree\n\n")));
  LineReader lines(child->output());
  for (const char* line : {"one", "two", "three", ""}) EXPECT_EQ(lines.ReadLine(), line);

  const int id = child->id();
  child.reset();
  // Signal 0 asks whether the process exists. A zombie still does, so the owner must have
  // collected the child and not merely killed it.
  EXPECT_EQ(kill(id, 0), -1);
}

TEST(ChildProcess, EndsWhenTheAppIsKilled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  prctl(PR_SET_CHILD_SUBREAPER, 1);  // the orphan comes to us
  const auto app = [] {
    const auto child = ChildProcess::Start(Arguments{"sleep", "30"});
    if (child) raise(SIGKILL);
  };
  EXPECT_EXIT(app(), testing::KilledBySignal(SIGKILL), "");
  int status = 0;
  // EXPECT_EXIT has already collected the app, so this wait gets the orphaned sleep. Had it run
  // its 30 seconds out, it would have exited normally and the next check would fail.
  ASSERT_GT(wait(&status), 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(FfmpegTools, ReadBackWhatWasMade) {
  const TempFolder temp;
  const std::string clip = temp / "clip.mkv";
  // Half a second at 10 frames and 48000 samples a second gives 5 frames and 24000 moments of
  // sound, counted once and not per channel. PNG and float samples are lossless, so 0xC8 comes
  // back as about 200.
  Ffmpeg({"-f", "lavfi", "-i", "color=0xC86432:s=32x16:r=10:d=0.5,format=rgb24", "-f", "lavfi", "-i",
          "aevalsrc=0.5|0.5:s=48000:d=0.5", "-c:v", "png", "-c:a", "pcm_f32le", clip});
  EXPECT_EQ(Probe(clip, "stream=width,height", "v"), "32\n16");
  EXPECT_EQ(ProbeNumber(clip, "stream=r_frame_rate", "v"), 10);
  const auto frames = DecodeFrames(clip, "transpose");
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[4].size(), (Size{16, 32}));
  EXPECT_NEAR(frames[4].at(3, 3).r, 200, 2);
  EXPECT_THAT(DecodeSamples(clip), testing::AllOf(testing::SizeIs(24000), testing::Each(0.5f)));
  EXPECT_THROW(Probe(temp / "none", "format=duration"), std::runtime_error);
}

}  // namespace
}  // namespace velmix
