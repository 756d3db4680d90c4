/*
 * Runs the sample components against real FFmpeg commands, once for each family, by adding them to
 * a scene and stepping the engine until the commands end. Pictures go from a reader's textures to
 * a writer, and bytes go from a file through one or two commands back to a file, so a test can
 * compare what comes out with what went in. Other tests follow the status text and the back button
 * through a command's end. The figures of the progress text and the swinging quad need no command
 * and are checked by themselves.
 */
#include "bridge/extensions/bytes/bytes_command.h"
#include "bridge/extensions/player/frame_by_frame_command.h"
#include "bridge/texture_writer_command.h"
#include "engine/io/files.h"
#include "engine/ui/text.h"
#include "samples/components/batch_texture.h"
#include "samples/components/byte_streams.h"
#include "samples/components/decorations.h"
#include "samples/components/navigation.h"
#include "samples/components/perspective.h"
#include "samples/components/status_texts.h"
#include "tests/bridge/support/family_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix::Vantrel::Sample {
namespace {

class Samples : public FamilyTest {
 protected:
  // Puts the content where BytesInputTest looks for packaged files and gives the feeder an object
  // of its own. The file name is the same for each call, so a second feed in one test should carry
  // the same content.
  void Feed(FfmpegCommand& command, ByteView content) {
    ASSERT_TRUE(WriteFile(folders().packagedData + "/input", content));
    auto& feeder = scene().AddChild("Feeder").Add<BytesInputTest>();
    feeder.FileName = "input";
    feeder.ToCommand = command;
  }
};

// The clip's frames carry their numbers and ffv1 is lossless, so the saved file shows which frames
// arrived, and in which order.
TEST_P(Samples, BatchTextureEndsWithEveryFrameInItsOutput) {
  auto& reader = Add<FfmpegGetTexturePerFrameCommand>();
  reader.InputPath = NumberedClip{}.Write(temp / "clip.mp4");
  reader.VideoTextures = {reader.object().Add<FfmpegPlayerVideoTexture>()};
  auto& writer = reader.object().Add<FfmpegWriteFromTexturesCommand>(family());
  writer.InputOptions = "-s 64x32 -r 30";
  writer.OutputOptions = "-c:v ffv1 " + Quoted(temp / "out.mkv");
  const auto& batch = reader.object().Add<BatchTexture>();
  reader.StartFfmpeg();

  ASSERT_TRUE(StepUntil([&] { return reader.IsFinished() && writer.IsFinished(); }));
  EXPECT_EQ(batch.frameCount(), 60);
  const auto frames = DecodeFrames(temp / "out.mkv");
  ASSERT_EQ(frames.size(), 60u);
  // The count alone would miss one frame lost and another written twice; the numbers show it.
  for (int number = 0; number < 60; ++number) EXPECT_EQ(FrameNumber(frames[number]), number);
}

TEST_P(Samples, AFileComesWholeThroughTwoCommands) {
  // Ten start codes lie 30011 bytes apart, places where BytesInputTest cuts. The byte after each
  // is its position modulo 256, so 0, 59, 118 and so on, which makes pieces in a wrong order
  // visible. The odd total length leaves a last piece that fits no round block size.
  Bytes content(300001, 7);
  for (std::size_t at = 0; at + 4 < content.size(); at += 30011) {
    std::ranges::copy(Bytes{0, 0, 1, static_cast<std::uint8_t>(at)}, &content[at]);
  }
  auto &first = Add<FfmpegBytesCommand>(), &second = Add<FfmpegBytesCommand>();
  for (auto* command : {&first, &second}) {
    // Raw bytes in, copied, raw bytes out: FFmpeg serves as a pipe that must not change a byte.
    command->InputOptions = {"-y -f u8"};
    command->OutputOptions = {"-c copy -f u8"};
    command->StartFfmpeg();
  }
  Feed(first, content);
  // The path is feeder, first command, sender, second command, saver. Waiting for the second
  // command therefore covers the whole chain.
  auto& sender = first.object().Add<BytesSender>();
  sender.FromCommand = first;
  sender.ToCommand = second;
  auto& saver = second.object().Add<BytesOutputTest>();
  saver.FromCommand = second;
  saver.FileName = "output";

  ASSERT_TRUE(StepUntil([&] { return second.IsFinished(); }));
  // Compared inside EXPECT_TRUE so that a failure doesn't print 300001 numbers twice.
  EXPECT_TRUE(*ReadFile(folders().appData + "/output") == content);
}

TEST_P(Samples, BytesInputTestCutsAtStartCodesAndRefusesACommandThatTakesNoBytes) {
  // A command that takes bytes without running FFmpeg and keeps each piece as it was handed over,
  // so the cuts themselves can be checked.
  struct Sink final : FfmpegCommand, FfmpegBytesInputs::IInputControl {
    using FfmpegCommand::FfmpegCommand;
    void AddInputBytes(Bytes bytes, int) override { pieces.push_back(std::move(bytes)); }
    bool InputBytesIsEmpty() const override { return true; }
    void EndInput(int) override {}
    std::vector<Bytes> pieces;
  };
  auto& sink = Add<Sink>();
  Feed(sink, Bytes{0, 0, 0, 1, 10, 11, 0, 0, 1, 12, 13});
  // A plain command does not implement the input interface. The failed cast must end up in the log
  // and leave the other feeder working.
  Feed(Add(), Bytes{0, 0, 0, 1, 10, 11, 0, 0, 1, 12, 13});
  Step(5);
  // The cut comes right before each 0, 0, 1. A start code written with four bytes therefore leaves
  // its first zero as a piece of its own.
  EXPECT_EQ(sink.pieces, (std::vector<Bytes>{{0}, {0, 0, 1, 10, 11}, {0, 0, 1, 12, 13}}));
  EXPECT_TRUE(log.Has("bad_cast"));
}

TEST_P(Samples, CheckFinishedTellsAnErrorFromAStop) {
  for (const std::string options : {kEndless, "-i missing.mp4 -f null -", " "}) {
    SCOPED_TRACE(options);
    auto& command = Add();
    command.Options = options;
    command.StartFfmpeg();
    auto& status = command.object().Add<CheckFinished>();
    status.TargetCommand = command;
    status.TextUI = scene().AddChild("Hidden").Add<Text>();
    status.TextUI->object().SetActive(false);
    if (options == kEndless) {
      ASSERT_TRUE(StepUntil([&] { return status.TextUI->text == "Status: Is Running..."; }));
      command.StopFfmpeg();
    }
    ASSERT_TRUE(StepUntil([&] { return command.HasEnded(); }));
    // The command has ended, but the status text changes when its component is next stepped.
    Step(2);
    // A family that gives no exit codes can't tell an error from a normal end, so there just the
    // stopped command is checked.
    if (!givesCodes() && options != kEndless) continue;
    EXPECT_EQ(status.TextUI->text, options == kEndless ? "Status: Is Finished" : "Status: Is Error");
  }
}

TEST_P(Samples, BackButtonInTheFirstSceneStopsTheCommandsAndThenQuits) {
  auto& command = Add();
  command.Options = kEndless;
  command.StartFfmpeg();
  ASSERT_TRUE(StepUntil([&] { return command.IsRunning(); }));
  scene().Add<BackButton>(nullptr).BackOrQuit();
  // Quitting must wait for the running command: the request comes in a later frame, when the
  // command has finished.
  EXPECT_FALSE(engine().quitRequested());
  ASSERT_TRUE(StepUntil([&] { return engine().quitRequested(); }));
  EXPECT_TRUE(command.IsFinished());
}

VELMIX_FOR_EACH_FAMILY(Samples);

TEST(ShowProgress, GivesItsFiguresOnTwoLines) {
  EXPECT_EQ(ShowProgress::ProgressText(0.425f, TimeSpan(75.25), 1.5),
            "Progress: 42.50%\nRemainingTime: 00:01:15.25 (1.50x)");
}

using Decorations = EngineTest;

TEST_F(Decorations, SwingRotateTurnsBackAtThirtyDegreesAlsoInALongFrame) {
  const auto& quad = scene().Add<QuadRenderer>();
  scene().Add<SwingRotate>();
  Advance(2);
  EXPECT_NEAR(quad.yaw, 30, 0.01);
  Advance(1);
  EXPECT_NEAR(quad.yaw, 15, 0.01);
  // The whole 87.5 seconds fall into a single frame. At 15 degrees a second a full swing takes 8
  // seconds, and 90.5 seconds in all leave 2.5 of them: 2 up to 30 degrees, then half a second
  // back to 22.5. Turning back just once in a frame would give a wrong angle.
  clock.Advance(87.5);
  Step();
  EXPECT_NEAR(quad.yaw, 22.5, 0.01);
}

}  // namespace
}  // namespace velmix::Vantrel::Sample
