/*
 * Runs real FFmpeg processes through an FfmpegCommand on the back end that the test parameter
 * picks, and checks the results a script can see. A test adds a command, sets its Options and
 * either executes it to its end or starts an endless run and then acts on that. The end of a run
 * comes back as a RunEnd with a code and a reason. Where the back end gives no codes, as
 * givesCodes() tells, some tests leave out those two checks but still go through the run. Output
 * files land in temp and are read back with a probe or by their names.
 */
#include <fmt/core.h>

#include "common/globals.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {
namespace {

using testing::HasSubstr;

class Command : public FamilyTest {
 protected:
  // The leading -y lets a test write the same path again, where FFmpeg would otherwise refuse the
  // existing file. A call with 0.5 gives "-y -f lavfi -i sine=d=0.5" and then the quoted path.
  static std::string Tone(double seconds, const std::string& path) {
    return fmt::format("-y -f lavfi -i sine=d={} {}", seconds, Quoted(path));
  }

  // Returns once the log has shown a "time=" field, so a stop or a kill that follows meets a run
  // that is already encoding and not one that is still starting.
  FfmpegCommand& StartEndless(const std::string& options = kEndless) {
    auto& command = Add();
    command.Options = options;
    command.StartFfmpeg();
    std::string text;
    // The log is gathered in text across steps, so a field that arrives in two pieces is still
    // found. EXPECT is used because ASSERT can't stand in a function that returns a value.
    EXPECT_TRUE(StepUntil([&] { return Contains(text += TakeLog(command), "time="); }));
    return command;
  }
};

TEST_P(Command, RunsOneTextAfterAnotherAndStopsItself) {
  auto& command = Add();
  for (const double seconds : {0.5, 1.5}) {  // the second request comes before the first run's stop
    command.Options = Tone(seconds, temp / "tone.wav");
    EXPECT_TRUE(Execute(command).succeeded());
    EXPECT_FALSE(command.IsRunning());
    // The comparison can be exact, as 0.5 s and 1.5 s are whole numbers of samples at 44100 Hz
    // (22050 and 66150). The second pass also proves that the first file was replaced.
    EXPECT_EQ(ProbeNumber(temp / "tone.wav", "format=duration"), seconds);
  }
  Step();
  EXPECT_TRUE(command.IsFinished());
}

TEST_P(Command, ReportsRotationAndProgress) {
  Ffmpeg(
      {"-f", "lavfi", "-i", "testsrc2=s=64x32:r=10:d=2", "-f", "lavfi", "-i", "sine=d=2", temp / "flat.mp4"});
  // The streams are copied and just the rotation tag is added. The 270 degrees come back as -90 in
  // the check at the end.
  Ffmpeg({"-i", temp / "flat.mp4", "-c", "copy", "-metadata:s:v", "rotate=270", temp / "turned.mp4"});
  auto& command = Add();
  // Rotation is picked up from the log while PrintStdErr is on, and the times and the speed while
  // GetProgressOnScript is on, so the test needs both.
  command.PrintStdErr = command.GetProgressOnScript = true;
  // One run has video alone and the other sound alone, since FFmpeg's status line has no frame
  // count without video and must be understood in both shapes.
  for (const char* streams : {"-an", "-vn"}) {
    SCOPED_TRACE(streams);
    command.Options = fmt::format("-i {} {} -f null -", Quoted(temp / "turned.mp4"), streams);
    ASSERT_TRUE(Execute(command).succeeded());
    EXPECT_NEAR(command.DurationTime().count(), 2, 0.05);
    // The last of the 20 video frames begins at 1.9 s, so the time may stop short of 2. The
    // tolerance lets 1.9 pass, and likewise a progress of 1.9 / 2 = 0.95.
    EXPECT_NEAR(command.CurrentTime().count(), 2, 0.15);
    EXPECT_NEAR(command.Progress(), 1, 0.08);
    EXPECT_GT(command.Speed(), 0);
  }
  EXPECT_EQ(globals().Get(global::vidRotate), -90);
  EXPECT_TRUE(globals().Get(global::rotateDone));
}

TEST_P(Command, SaysWhyARunFailedAndCanRunAgain) {
  // The reason is a part of the expected message, not the whole of it.
  struct Case {
    std::string options, reason;
  };
  // A clip cut short, as by a recording that never finished, lacks its end and the index that is there.
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x32:d=1", temp / "whole.mp4"});
  const auto whole = ReadFile(temp / "whole.mp4");
  ASSERT_TRUE(whole && WriteFile(temp / "cut.mp4", ByteView(*whole).first(2000)));
  // One command goes through all the cases, so a failure that left it unable to start again would
  // show in the next case or in the good run at the end.
  auto& command = Add();
  for (const Case& bad : {
           Case{" \n ", "blank"},
           Case{"-no_such_option 1", "Option not found"},
           Case{"-i " + Quoted(temp / "missing.mp4") + " -f null -", "No such file"},
           Case{"-f lavfi -i sine -c:a nonsense -f null -", "Unknown encoder 'nonsense'"},
           Case{"-f lavfi -i testsrc=d=1 -vf nosuchfilter -f null -", "No such filter: 'nosuchfilter'"},
           Case{"-f lavfi -i sine=d=1 -af volume=loud -f null -",
                "Error when evaluating the volume expression 'loud'"},
           Case{"-f lavfi -i sine=d=1 -f nosuchformat " + Quoted(temp / "tone"),
                "'nosuchformat' is not a suitable"},
           Case{"-f lavfi -i sine=d=1 " + Quoted(temp / "missing/tone.wav"), "tone.wav: No such file"},
           Case{"-i " + Quoted(temp / "cut.mp4") + " -f null -", "moov atom not found"},
       }) {
    SCOPED_TRACE(bad.options);
    command.Options = bad.options;
    const RunEnd end = Execute(command);
    // Goes on and does not return, so that a family without codes still has to survive the
    // remaining cases and the good run after them.
    if (!givesCodes()) continue;
    EXPECT_NE(end.code, 0);
    EXPECT_THAT(end.reason, HasSubstr(bad.reason));
  }
  command.Options = Tone(0.1, temp / "tone.wav");
  EXPECT_TRUE(Execute(command).succeeded());
  EXPECT_TRUE(FileExists(temp / "tone.wav"));
}

TEST_P(Command, RefusesAFileThatExistsAtOnceUnlessTheTextSaysToOverwrite) {
  const std::string path = temp / "tone.wav";
  ASSERT_TRUE(WriteFile(path, AsBytes("mine")));
  auto& command = Add();
  // Without -y FFmpeg would ask whether to overwrite. The run has to end with an error here and
  // not wait for an answer that nobody gives.
  command.Options = "-f lavfi -i sine=d=0.1 " + Quoted(path);
  const RunEnd end = Execute(command);
  // This check does not depend on givesCodes(), so a refusal needs a code and a reason on each
  // family that runs this test.
  EXPECT_NE(end.code, 0);
  EXPECT_THAT(end.reason, HasSubstr("already exists"));
  EXPECT_EQ(ReadText(path), "mine");

  command.Options += " -y";  // wherever it stands
  EXPECT_TRUE(Execute(command).succeeded());
  EXPECT_EQ(ProbeNumber(path, "format=duration"), 0.1);
}

TEST_P(Command, TakesEveryKindOfBlankForASeparatorOutsideQuotesAlone) {
  const std::string path = temp / "tone.wav";
  auto& command = Add();
  // Tab, vertical tab, form feed and carriage return each part two arguments here, while the tab
  // within the quoted title has to reach the file as it is.
  command.Options = "-f\tlavfi\v-i\fsine=d=0.1\r-metadata \"title=a\tb\"\t" + Quoted(path);
  EXPECT_TRUE(Execute(command).succeeded());
  EXPECT_EQ(Probe(path, "format_tags=title"), "a\tb");
}

TEST_P(Command, AStoppedRunLeavesAFileThatPlaysAndIsNoSuccess) {
  // The -re option reads the input at its natural speed, so the endless tone grows slowly. An m4a
  // file gets its index when it is closed, so it plays only if FFmpeg may finish its work after
  // the stop.
  auto& command = StartEndless("-re -f lavfi -i sine " + Quoted(temp / "tone.m4a"));
  EXPECT_TRUE(command.IsRunning());
  command.StopFfmpeg();
  // A stopped run reads as 255 even though its file is complete, so a caller can tell it from a
  // run that came to its own end.
  EXPECT_EQ(Await(command.WaitForEnd()).code, 255);
  EXPECT_FALSE(command.IsRunning());
  // A score of 100 is the highest that ffprobe gives for recognising a format.
  EXPECT_EQ(Probe(temp / "tone.m4a", "format=probe_score"), "100");
}

TEST_P(Command, TellsOfAnFfmpegThatWasKilled) {
  auto& command = StartEndless();
  KillChildren();
  const RunEnd end = Await(command.WaitForEnd());
  EXPECT_FALSE(command.IsRunning());
  if (!givesCodes()) return;
  EXPECT_NE(end.code, 0);
  EXPECT_EQ(command.ReturnCode(), end.code);
}

TEST_P(Command, TakesItsRunAlongWhenDestroyed) {
  auto& command = StartEndless();
  // The wait is taken before Destroy, since the command must not be used after it, and the result
  // has to arrive all the same.
  auto end = command.WaitForEnd();
  command.Destroy();
  EXPECT_FALSE(Await(std::move(end)).succeeded());
  // The process may take some frames to go, so the count is polled and not checked once.
  EXPECT_TRUE(StepUntil([] { return ChildCount() == 0; }));
}

TEST_P(Command, NoFolderOrNameChangesTheText) {
  host.folders.appData = temp / "it's my data";
  ASSERT_TRUE(MakeFolder(folders().appData));
  // The name holds two blanks, an apostrophe, something like an option and a placeholder. All of
  // it has to stay plain text because it is quoted.
  const std::string odd = folders().appData + "/a  b' -y {TEMPORARY_CACHE_PATH}.wav";
  auto& command = Add();
  // Backslash with LF, caret with CRLF and a bare LF all act as a blank between arguments. The
  // first placeholder stands without quotes, although the folder it names has blanks and an
  // apostrophe.
  command.Options = "-f lavfi \\\n-i sine=d=0.1 ^\r\n{PERSISTENT_DATA_PATH}/bare.wav\n" + Quoted(odd) +
                    " \"{PERSISTENT_DATA_PATH}/quoted.wav\" {TEMPORARY_CACHE_PATH}/cached.wav";
  EXPECT_TRUE(Execute(command).succeeded());
  // Exactly these three names may be there. A path split at a blank or an expanded placeholder in
  // the odd name would change the list.
  EXPECT_THAT(NamesIn(folders().appData), testing::ElementsAre(LastSegment(odd), "bare.wav", "quoted.wav"));
  EXPECT_TRUE(FileExists(folders().temporaryCache + "/cached.wav"));
}

VELMIX_FOR_EACH_FAMILY(Command);

}  // namespace
}  // namespace velmix
