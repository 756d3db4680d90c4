// How a player's run ends when it is stopped, or when its FFmpeg goes.

#include <chrono>

#include "platform/pipe.h"
#include "tests/extensions/player/player_test.h"

namespace velmix {
namespace {

using namespace std::chrono_literals;

class PlayerStops : public PlayerTest {};

TEST_P(PlayerStops, AKilledFfmpegEndsTheRunAndTheNextStartPlays) {
  auto& player = AddPlayer(NumberedClip{.seconds = 8}.Write(temp / "clip.mp4"));
  player.StartFfmpeg();
  ASSERT_EQ(AwaitFrame(player), 0);
  KillFfmpeg(player);
  ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
  EXPECT_THAT(PipeFiles(), testing::IsEmpty());

  player.SetTime(2);
  player.StartFfmpeg();
  EXPECT_EQ(AwaitFrame(player), 60);
  EXPECT_EQ(NextFrameOf(player), 61);
}

#ifndef _WIN32
// A pipe that nobody writes: FFprobe waits for it to open until the probe's own limit.
TEST_P(PlayerStops, AStopEndsAProbeThatWouldWaitForEver) {
  const auto fifo = MakeNamedPipe(temp / "endless", NamedPipe::Direction::kWeWrite, 0);
  ASSERT_TRUE(fifo);
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "by destroying the engine" : "by a stop");
    auto& player = AddPlayer(temp / "endless");
    player.StartFfmpeg();
    ASSERT_TRUE(StepUntil([] { return ChildCount() == 1; }));
    Step(3);
    ASSERT_EQ(ChildCount(), 1) << "FFprobe waits";

    const auto stopped = std::chrono::steady_clock::now();
    if (destroy) {
      DestroyEngine();
    } else {
      player.StopFfmpeg();
      ASSERT_TRUE(StepUntil([&] { return player.IsFinished() && ChildCount() == 0; }));
    }
    // It would take the probe's limit of 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 10s);
    EXPECT_EQ(ChildCount(), 0);
    if (destroy) break;
    player.object().Destroy();
  }
}
#endif

VELMIX_FOR_EACH_FAMILY(PlayerStops);

}  // namespace
}  // namespace velmix
