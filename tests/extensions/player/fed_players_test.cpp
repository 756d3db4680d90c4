/*
 * Covers two players that are driven from outside: one hands out a frame per request, the other is
 * fed its input as bytes. The byte tests depend on when data arrives, before the start, during the
 * probe, during playback or after the end, since that decides whether it is played, refused or
 * dropped. They tell a kept clip from a dropped one by its picture size, and a complete one by its
 * unbroken frame numbers.
 */
#include <numeric>

#include "bridge/extensions/player/bytes_player_command.h"
#include "bridge/extensions/player/frame_by_frame_command.h"
#include "engine/io/files.h"
#include "tests/extensions/player/player_test.h"

namespace velmix {
namespace {

class FrameByFrame : public PlayerTest {
 protected:
  // The coroutine keeps references, so the reader and the vector have to outlive it. The test
  // makes sure of that by waiting until it no longer runs.
  static Routine ReadAll(FfmpegGetTexturePerFrameCommand& reader, std::vector<int>& numbers) {
    while (true) {
      const bool drawn = co_await reader.GetNextFrame();
      if (!drawn) break;
      numbers.push_back(FrameNumber(*Picture(reader)));
    }
  }
};

TEST_P(FrameByFrame, GivesEveryFrameAndThenEnds) {
  std::vector<int> all(90);
  std::iota(all.begin(), all.end(), 0);
  // 3 s at 30 frames a second make numbers 0 to 89. A file without a picture and one that does not
  // exist both have to end the reading with no frame at all, instead of leaving it waiting.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {NumberedClip{.seconds = 3, .sound = false}.Write(temp / "clip.mp4"), all},
      {NumberedClip{.picture = false}.Write(temp / "sound.m4a"), {}},
      {temp / "missing.mp4", {}}};
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    auto& reader = AddPlayer<FfmpegGetTexturePerFrameCommand>(path);
    reader.AudioSources.clear();
    reader.StartFfmpeg();
    std::vector<int> numbers;
    const RoutineHandle reading = reader.StartRoutine(ReadAll(reader, numbers));
    ASSERT_TRUE(StepUntil([&] { return !reading.running(); }));
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(reader.IsEOF());
  }
}

VELMIX_FOR_EACH_FAMILY(FrameByFrame);

class BytesPlayer : public PlayerTest {
 protected:
  // A transport stream can be read from front to back without seeking, as bytes fed through a pipe
  // must be. Every call overwrites the same file, which does no harm because its content has been
  // read into memory by then.
  Bytes Encoded(const NumberedClip& clip) { return *ReadFile(clip.Write(temp / "clip.ts")); }
};

TEST_P(BytesPlayer, PlaysBuffersInTheirOrderWheneverTheyCame) {
  const Bytes picture = Encoded({.sound = false}), sound = Encoded({.picture = false});
  auto& player = AddPlayer<FfmpegBytesPlayerCommand>("");
  // One entry per input, so the byte calls take the index 0 or 1.
  player.InputByteOptions = {"", ""};
  // Before the start this call refuses the bytes, whereas AddInputBytes below queues them for the
  // run.
  EXPECT_FALSE(player.TryAddInputBytes({1}, 0));
  player.AddInputBytes(sound, 0);
  player.EndInput(0);
  player.StartFfmpeg();

  // Too little for the first probe, and then more while the probes go on and once they are over.
  std::size_t sent = 0;
  const auto send = [&](std::size_t count) {
    // The count is cut to what is left, so send(picture.size()) later delivers just the rest.
    const ByteView piece = ByteView(picture).subspan(sent, std::min(count, picture.size() - sent));
    player.AddInputBytes(Bytes(piece.begin(), piece.end()), 1);
    sent += piece.size();
  };
  send(100);
  ASSERT_TRUE(StepUntil([&] {
    // Feeding stops at a third of the clip, so playback has to begin while the input is still open
    // and incomplete.
    if (sent < picture.size() / 3) send(50);
    return player.IsPlaying();
  }));
  send(picture.size());
  player.EndInput(1);
  ASSERT_EQ(player.Streams.size(), 2u);
  // Streams follow the order of the inputs, and the sound is input 0.
  EXPECT_EQ(player.Streams[0].CodecType, FfmpegStream::Type::AUDIO);

  EXPECT_EQ(AwaitFrame(player), 0);
  for (int number = 1; number < 60; ++number) ASSERT_EQ(NextFrameOf(player), number);
  EXPECT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
  // The 2 s of sound hold beeps at 0.5 and 1.5 s.
  EXPECT_EQ(Beeps().size(), 2u);
}

TEST_P(BytesPlayer, GivesUpBytesWithoutAPictureWhenStoppedOrEnded) {
  const Bytes sound = Encoded({.picture = false});
  auto& player = AddPlayer<FfmpegBytesPlayerCommand>("");
  for (const bool stop : {true, false}) {
    player.StartFfmpeg();
    // Taken before the run ends, so that it reports this run's outcome. The second round reuses
    // the player and must not see the reason of the first.
    auto end = player.WaitForEnd();
    Step(2);
    EXPECT_TRUE(player.TryAddInputBytes(sound, 0));
    Step(2);
    stop ? player.StopFfmpeg() : player.EndInput(0);
    EXPECT_EQ(Await(std::move(end)).reason, stop ? "FFmpeg was stopped" : "The bytes hold no picture");
  }
}

TEST_P(BytesPlayer, AStopWhileProbingDropsWhatTheProbeHadGathered) {
  // The doubled size, 128x64, marks the second clip, whose frame numbers are the same as the first
  // one's.
  const Bytes first = Encoded({.sound = false}), second = Encoded({.sound = false, .filter = "scale=128:64"});
  const Bytes sound = Encoded({.picture = false});
  auto& player = AddPlayer<FfmpegBytesPlayerCommand>("");
  player.InputByteOptions = {"", ""};
  player.StartFfmpeg();
  Step(2);
  player.AddInputBytes(first, 0);  // the probe waits for the other input
  Step(2);
  player.StopFfmpeg();
  // The stopped run has to be over before the player is started again.
  ASSERT_TRUE(StepUntil([&] { return player.IsFinished(); }));

  player.StartFfmpeg();
  for (const int input : {0, 1}) {
    player.AddInputBytes(input == 0 ? second : sound, input);
    player.EndInput(input);
  }
  // Had the first clip been kept, the probe would have seen its size.
  ASSERT_TRUE(StepUntil([&] { return Picture(player) && Picture(player)->size() == Size{128, 64}; }));
  EXPECT_EQ(AwaitFrame(player), 0);
}

TEST_P(BytesPlayer, AKilledFfmpegEndsTheRunAndWhatComesBeforeTheNextStartIsDropped) {
  // 8 s leave plenty of the clip unplayed when FFmpeg is killed. Input 0 is not ended either, so
  // the kill is what ends the run.
  const Bytes first = Encoded({.seconds = 8, .sound = false});
  const Bytes second = Encoded({.sound = false, .filter = "scale=128:64"});
  auto& player = AddPlayer<FfmpegBytesPlayerCommand>("");
  player.AudioSources.clear();
  player.AddInputBytes(first, 0);
  player.StartFfmpeg();
  ASSERT_EQ(AwaitFrame(player), 0);
  KillFfmpeg(player);
  ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
  EXPECT_THAT(PipeFiles(), testing::IsEmpty());

  EXPECT_FALSE(player.TryAddInputBytes(first, 0));
  // Bytes given before a first start are played, as above, but those that come between the end of
  // a run and the next start must not be.
  player.AddInputBytes(first, 0);
  player.StartFfmpeg();
  player.AddInputBytes(second, 0);
  player.EndInput(0);
  // Had the first clip been kept, the probe would have seen its size.
  ASSERT_TRUE(StepUntil([&] { return Picture(player) && Picture(player)->size() == Size{128, 64}; }));
  EXPECT_EQ(AwaitFrame(player), 0);
  for (int number = 1; number < 60; ++number) ASSERT_EQ(NextFrameOf(player), number);
  EXPECT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
}

VELMIX_FOR_EACH_FAMILY(BytesPlayer);

}  // namespace
}  // namespace velmix
