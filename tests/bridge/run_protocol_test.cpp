// The order of requests, frames and hooks, on a back end that does as the test says.

#include "bridge/command_back_end.h"
#include "bridge/ffmpeg_command.h"
#include "bridge/pipes/bytes_inputs.h"
#include "common/globals.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What the test and the back end share: the test sets log, mayStart and exitCode, and reads in
// calls what the command asked for. Without an exit code the run counts as going on.
struct Script {
  std::vector<std::string> calls;
  std::deque<std::string> log;
  bool mayStart = true;
  std::optional<int> exitCode;
};

class ScriptedBackEnd final : public FfmpegCommandImpBase {
 public:
  ScriptedBackEnd(FfmpegCommand& command, Script& script) : FfmpegCommandImpBase(command), script_(script) {}

  bool IsRunning() const override { return !LoopExit && !script_.exitCode; }
  int ReturnCode() const override { return script_.exitCode.value_or(0); }
  // Just notes the call. It sets no exit code, so a test sees the request and nothing else changes
  // in the script.
  void StopFfmpeg() override { script_.calls.push_back("stop"); }

  Task<Result<>> StartFfmpegCoroutine(std::string options) override {
    // Lets a test hold a start open over several frames. The call is noted when the wait is over,
    // not when it begins.
    co_await Until([this] { return script_.mayStart; });
    script_.calls.push_back("start " + options);
    co_return Result<>();
  }

  // Hands out a line in two ways, as the result and at the end of the queue, from which
  // GetStdErrLine can still fetch it later.
  std::optional<std::string> StdErrLine(std::deque<std::string>& queue) override {
    if (script_.log.empty()) return std::nullopt;
    queue.push_back(script_.log.front());
    script_.log.pop_front();
    return queue.back();
  }

 private:
  Script& script_;
};

// The fixture is itself the family that the command gets, so the back end works on the fixture's
// own script.
class RunProtocol : public EngineTest, public BackEndFamily {
 protected:
  RunProtocol() {
    // Set before the first frame, so the command does not start by itself unless a test turns this
    // on again.
    command.ExecuteOnStart = false;
    command.Options = "a";
  }

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& owner) const override {
    return std::make_unique<ScriptedBackEnd>(owner, script);
  }
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string>,
                                                     FfmpegCommand&) const override {
    return nullptr;
  }

  // Takes the calls away as it returns them, so an expectation sees just those of its own frames.
  std::vector<std::string> CallsOfFrames(int frames = 1) {
    Step(frames);
    return std::exchange(script.calls, {});
  }

  void Begin() {
    command.StartFfmpeg();
    ASSERT_THAT(CallsOfFrames(), ElementsAre("start a"));
    // From here on a new start shows as "start b" and can't be mistaken for the first one.
    command.strReplace("b");
  }

  // Mutable because MakeCommandImp is const and hands out a reference to it. Declared before the
  // command, so that it exists as long as the back end does.
  mutable Script script;
  FfmpegCommand& command = scene().Add<FfmpegCommand>(*this);
};

TEST_F(RunProtocol, StartsByItselfOneFrameAfterTheComponent) {
  command.ExecuteOnStart = true;
  auto end = command.WaitForEnd();
  EXPECT_THAT(CallsOfFrames(2), IsEmpty());
  EXPECT_THAT(CallsOfFrames(), ElementsAre("start a"));
  EXPECT_FALSE(end.done());
  script.exitCode = 0;
  Step();
  EXPECT_TRUE(end.done());
}

TEST_F(RunProtocol, AStopWithoutARunIsDroppedByTheNextStart) {
  command.StopFfmpeg();
  Begin();
  // A stop that was still pending would show up in one of these frames.
  EXPECT_THAT(CallsOfFrames(3), IsEmpty());
  EXPECT_TRUE(command.IsAlreadyStart());
}

TEST_F(RunProtocol, AStopAndAStartTakeAFrameEachAndAResetOneMore) {
  Begin();
  // Both requests come in the same frame but are served in turn: the stop in the next frame, the
  // start in the one after.
  command.StopFfmpeg();
  command.StartFfmpeg();
  EXPECT_THAT(CallsOfFrames(), ElementsAre("stop"));
  EXPECT_TRUE(command.IsFinished());
  EXPECT_THAT(CallsOfFrames(), ElementsAre("start b"));
  EXPECT_FALSE(command.IsFinished());

  command.ResetFfmpeg();
  // A reset passes one frame with no call before its stop, and its start follows a frame later.
  EXPECT_THAT(CallsOfFrames(), IsEmpty());
  EXPECT_THAT(CallsOfFrames(), ElementsAre("stop"));
  EXPECT_THAT(CallsOfFrames(), ElementsAre("start b"));
}

TEST_F(RunProtocol, AStopAndAStartWaitForAStartThatIsUnderWay) {
  script.mayStart = false;
  command.StartFfmpeg();
  Step();
  // The first start still runs with "a", although the text changes before the back end may go on.
  command.Options = "b";
  command.StopFfmpeg();
  command.StartFfmpeg();
  EXPECT_THAT(CallsOfFrames(3), IsEmpty());
  script.mayStart = true;
  EXPECT_THAT(CallsOfFrames(3), ElementsAre("start a", "stop", "start b"));
}

TEST_F(RunProtocol, AnIgnoredStartDoesNotInheritTheSuccessOfTheRunBefore) {
  Begin();
  script.exitCode = 0;
  Step();
  EXPECT_TRUE(command.WaitForEnd().Take().succeeded());

  // The earlier run has ended but was never stopped, so this start makes no call. Its wait has to
  // end without success and not repeat the result of the run before.
  command.StartFfmpeg();
  auto ignored = command.WaitForEnd();
  EXPECT_THAT(CallsOfFrames(2), IsEmpty());
  EXPECT_FALSE(ignored.Take().succeeded());
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(RunProtocol, ExecuteStopsARunThatEndedBeforeItsFirstPoll) {
  // The code is there before the start, so the run is already over when it is first polled. The
  // stop must come all the same, and the log line must still be read to give the reason.
  script.exitCode = 3;
  script.log = {"Invalid data found"};
  command.ExecuteFfmpeg();
  auto end = command.WaitForEnd();
  EXPECT_THAT(CallsOfFrames(), ElementsAre("start a"));
  EXPECT_THAT(CallsOfFrames(), ElementsAre("stop"));
  EXPECT_THAT(end.Take(), testing::FieldsAre(3, "Invalid data found"));
}

TEST_F(RunProtocol, ABlankTextIsLoggedAndRunsTheStopSequence) {
  command.Options = " ";
  command.StartFfmpeg();
  // The text never reaches the back end as a start, yet the stop is called so that the command
  // ends up finished.
  EXPECT_THAT(CallsOfFrames(), ElementsAre("stop"));
  EXPECT_TRUE(command.IsFinished());
  EXPECT_TRUE(log.Has("blank"));
  EXPECT_FALSE(command.WaitForEnd().Take().succeeded());
}

TEST_F(RunProtocol, TakesTheFirstRotationAndOnlyWhilePrinting) {
  Begin();
  script.log = {"      displaymatrix: rotation of 180.00 degrees"};
  Step();
  // While PrintStdErr is off the line is not looked at for a rotation, but it stays in the queue,
  // where the last check finds it.
  EXPECT_FALSE(globals().Get(global::rotateDone));
  EXPECT_THAT(log.lines(), IsEmpty());

  command.PrintStdErr = true;
  script.log = {"      displaymatrix: rotation of -90.00 degrees",
                "      displaymatrix: rotation of 90.00 degrees"};
  Step();
  // The first of the two lines counts, and the 90 after it changes nothing.
  EXPECT_EQ(globals().Get(global::vidRotate), -90);
  EXPECT_TRUE(log.Has("My stream is: -90 string is: -90.00"));
  EXPECT_THAT(command.GetStdErrLine(), testing::Optional(testing::HasSubstr("180.00")));
}

TEST_F(RunProtocol, ReadsItsFiguresFromTheLogAndKeepsThemOverLinesWithout) {
  command.GetProgressOnScript = true;
  Begin();
  script.log = {"size=1kB time=00:00:02.50 bitrate=1kbits/s speed=   3x", "size=1kB time=N/A speed=N/A"};
  Step();
  // The time is 2.5 s by now, but without a duration there is nothing to divide by.
  EXPECT_EQ(command.Progress(), 0);

  script.log = {"  Duration: 00:00:10.00, time=00:00:09.00 speed=9x", "  Duration: N/A, bitrate: N/A"};
  Step();
  // 2.5 of 10 s. The time=00:00:09.00 on the duration line is not taken, or this would be 0.9, and
  // the N/A line leaves the 10 s as they are.
  EXPECT_EQ(command.Progress(), 0.25);
  // The 7.5 s that are left, at the speed of 3 from the first line, take 2.5 s.
  EXPECT_EQ(command.RemainingTime(), TimeSpan(2.5));
}

}  // namespace
}  // namespace velmix
