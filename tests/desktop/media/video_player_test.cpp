/*
 * Plays generated clips through a real VideoPlayer in a stepped engine, with a libav opener and a
 * sound device that records what it is given. The clips carry their frame number in the picture,
 * so a test moves the clock, lets the decoder settle and reads back which frame is shown. By
 * default a clip has 60 frames in 2 seconds, which makes the expected frame the time in seconds
 * times 30. Waits run as routines in the scene, so they progress only while the engine is stepped.
 */
#include "engine/media/video_player.h"

#include "desktop/media/libav_opener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/recording_device.h"

namespace velmix {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;

class Playback : public EngineTest {
 protected:
  Playback() {
    host.mediaOpener = &opener;
    host.soundDevice = &device;
  }

  // Makes a new object on each call and points `player` at it; the other helpers act on that
  // latest one.
  VideoPlayer& Player(const std::string& path) {
    Object& object = scene().AddChild("Player");
    object.Add<AudioSource>();
    player = &object.Add<VideoPlayer>();
    player->SetUrl(path);
    return *player;
  }

  // Runs the task as a routine on a component of its own and steps the engine until the result is
  // stored. If it never comes, the expectation fails and `value()` throws instead of giving back
  // an empty result.
  Result<> Await(Task<Result<>> task) {
    std::optional<Result<>> outcome;
    scene().Add<Component>().StartRoutine(Store(std::move(task), outcome));
    EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    return outcome.value();
  }
  // The task is taken by value, so it lives in the routine's own frame. `outcome` is a reference
  // and must outlive the routine.
  static Routine Store(Task<Result<>> task, std::optional<Result<>>& outcome) { outcome = co_await task; }

  /// The frame that is shown once the decoder has caught up.
  int Settled() {
    // One step comes first, so that the player can act on a changed clock before it is asked
    // whether it is seeking.
    Step();
    EXPECT_TRUE(StepUntil([&] { return !player->isSeeking(); }));
    return FrameNumber(*player->texture()->bitmap());
  }

  LibavOpener opener;
  RecordingDevice device;
  VideoPlayer* player = nullptr;
};

TEST_F(Playback, FollowsTheClockThroughPauseSeekAndLoop) {
  Player("file://" + NumberedClip{}.Write(temp / "clip.mp4")).targetTexture = MakeRenderTarget({8, 8});
  int ends = 0;
  player->loopPointReached.Connect([&] { ++ends; });
  ASSERT_TRUE(Await(player->WhenPrepared()));
  EXPECT_EQ(player->width(), 64);
  EXPECT_EQ(player->frameCount(), 60);

  player->Play();
  Advance(0.5);
  EXPECT_EQ(Settled(), 15);
  EXPECT_EQ(player->targetTexture->bitmap(), player->texture()->bitmap());

  // The 5 hidden seconds must not count: 0.5 s before and 0.5 s after make 1 s, which is frame 30.
  engine().SetHidden(true);
  Advance(5);
  engine().SetHidden(false);
  Advance(0.5);
  EXPECT_EQ(Settled(), 30);

  player->Pause();
  Advance(1);
  EXPECT_EQ(Settled(), 30);
  Step();
  EXPECT_GT(engine().SecondsToNextFrame(), 0.05) << "a paused player lets the engine idle";
  EXPECT_TRUE(StepUntil([&] { return device.resting(); }));

  // Seeks pile up without waiting for the decoder, jumping to and fro. Only the last counts: 100 *
  // 37 % 60 is 40, so frame 40.
  for (int i = 0; i <= 100; ++i) {
    player->Seek(i * 37 % 60 / 30.0);
    Step();
  }
  EXPECT_EQ(Settled(), 40);

  // From frame 40, at 1.33 s, another second runs past the end at 2 s. The player stops on the
  // last frame, 59, and reports one end.
  player->Play();
  Advance(1);
  EXPECT_EQ(Settled(), 59);
  EXPECT_TRUE(player->isPaused());
  EXPECT_EQ(ends, 1);

  // Playing again after the end starts over: 2.5 s pass the end once more and leave 0.5 s, about
  // frame 15.
  player->isLooping = true;
  player->Play();
  Advance(2.5);
  EXPECT_NEAR(Settled(), 15, 1);
  EXPECT_EQ(ends, 2);
}

TEST_F(Playback, KeepsItsSoundInStepWithThePicture) {
  Player(NumberedClip{.seconds = 4}.Write(temp / "clip.mp4")).Seek(1.2);
  ASSERT_TRUE(Await(player->WhenPrepared()));
  player->Play();
  const auto& source = *player->object().Get<AudioSource>();
  while (BeepTimes(device.samples(), 48000, 2).empty()) {
    // The beep lies at 1.5 s, so a playhead at 1.6 s without one means that it was missed; this
    // also bounds the loop.
    ASSERT_LT(player->time(), 1.6);
    Advance(0.02);
    ASSERT_TRUE(StepUntil([&] { return engine().mixer().caughtUp(); }));
    // Sound that is decoded too late is skipped, as it may be on a busy machine. Then try again.
    if (source.time() < player->time()) player->Seek(1.2);
  }
  // The loop stops as soon as the beep is recorded, and 1.5 s is frame 45.
  EXPECT_NEAR(Settled(), 45, 1);
}

TEST_F(Playback, StepsToEveryFrameOfARangeAndHoldsTheLast) {
  Player(NumberedClip{}.Write(temp / "clip.mkv")).Play();
  for (int k = 0; k < 45; ++k) {
    // 0.7 s is frame 21, and from k = 38 on the steps lie past the end and hold frame 59. As a
    // float, 0.7 is a hair less than 0.7, so the step must also bear a time just short of a
    // frame's start.
    ASSERT_TRUE(Await(player->StepTo(0.7f + k / 30.0)));
    // Long enough for three frames to pass, had the earlier Play still been driving the picture.
    Advance(0.1);
    ASSERT_EQ(FrameNumber(*player->texture()->bitmap()), std::min(21 + k, 59));
  }
  ASSERT_TRUE(Await(player->StepTo(0.1)));
  // Playing goes on from the stepped frame: 3 and 15 more make 18.
  player->Play();
  Advance(0.5);
  EXPECT_EQ(Settled(), 18);
}

TEST_F(Playback, FailsAStepIntoDamageAndStillShowsWhatLiesBefore) {
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:d=2", "-c:v", "libx264", temp / "busy.mp4"});
  std::string file = ReadText(temp / "busy.mp4");
  // Overwrites 4000 bytes in the middle, among the coded frames. The index, which ffmpeg puts at
  // the end of an MP4 by default, stays whole, so the file still opens.
  Player(temp.Write("damaged.mp4", file.replace(file.size() / 2, 4000, 4000, '\xff')));
  int shown = 0;
  while (shown < 50 && Await(player->StepTo(shown / 25.0))) ++shown;
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 40);
  // A failed step must not spoil the player for the frames before the damage.
  EXPECT_TRUE(Await(player->StepTo(0.1)));

  player->Play();
  Advance(1.9);
  ASSERT_TRUE(StepUntil([&] { return player->error().has_value(); }));
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(Playback, SaysWhyAFileCanNotBePrepared) {
  // With the index moved to the front, cutting the tail loses only media data, so the file is told
  // apart as cut off.
  const std::string whole =
      ReadText(NumberedClip{.options = {"-movflags", "faststart"}}.Write(temp / "whole.mp4"));
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2", "-frames:v", "1", temp / "photo.jpg"});
  const std::pair<std::string, std::string> cases[] = {
      {temp / "gone.mp4", "missing"},
      {temp.Write("empty.mp4", ""), "empty"},
      {temp.Write("text.mp4", std::string(5000, 'a')), "not a video"},
      {temp / "photo.jpg", "not a video"},
      {temp.Write("cut.mp4", whole.substr(0, whole.size() - 300)), "cut off"},
      {NumberedClip{.picture = false}.Write(temp / "sound.mp4"), "no picture"},
  };
  int told = 0;
  Player("").errorReceived.Connect([&](const Error&) { ++told; });
  for (const auto& [path, reason] : cases) {
    player->SetUrl(path);
    const Result<> outcome = Await(player->WhenPrepared());
    ASSERT_FALSE(outcome) << path;
    EXPECT_THAT(outcome.error().message, HasSubstr(reason));
  }
  // One signal for each failed file, besides the failed result of the wait.
  EXPECT_EQ(told, std::ssize(cases));
  // The same player must recover once it is given a good file.
  player->SetUrl(temp / "whole.mp4");
  EXPECT_TRUE(Await(player->WhenPrepared()));
}

TEST_F(Playback, EndsTheWaitOfAnotherComponentWhenItIsDestroyed) {
  Player(NumberedClip{}.Write(temp / "clip.mp4"));
  std::optional<Result<>> outcome;
  // The routine belongs to another component than the player, so destroying the player does not
  // end it. The step itself has to finish, with a failure, or `outcome` stays empty and `value()`
  // throws.
  scene().Add<Component>().StartRoutine(Store(player->StepTo(1), outcome));
  player->object().Destroy();
  Step(2);
  EXPECT_FALSE(outcome.value());
}

TEST_F(Playback, LoadsClipsWholeOrStreamedAndPlaysThemFromTheirStart) {
  const auto load = [&](const std::string& file, ClipLoading loading) {
    auto future = LoadAudioClip(engine(), Bytes(file.begin(), file.end()), loading);
    EXPECT_TRUE(StepUntil([&] { return future.done(); }));
    return future.Take();
  };
  const std::string track = ReadText(NumberedClip{.picture = false}.Write(temp / "track.mp3"));
  const AudioClipPtr whole = *load(track, ClipLoading::kWhole);
  EXPECT_EQ(whole->format, (AudioFormat{44100, 1}));
  EXPECT_NEAR(whole->length(), 2, 0.001);
  EXPECT_THAT(BeepTimes(whole->samples, 44100, 1),
              ElementsAre(DoubleNear(0.5, 0.002), DoubleNear(1.5, 0.002)));
  // Data without sound is refused on loading, even when streamed, not first on playing.
  EXPECT_FALSE(load("<html>Not found</html>", ClipLoading::kStreamed));
  EXPECT_FALSE(load(ReadText(NumberedClip{.sound = false}.Write(temp / "mute.mp4")), ClipLoading::kStreamed));

  auto& source = scene().Add<AudioSource>();
  source.SetClip(*load(track, ClipLoading::kStreamed));
  source.Play();
  ASSERT_TRUE(StepUntil([&] {
    // The clock moves only when the mixer has caught up, so slow decoding can not make it skip a
    // beep.
    if (engine().mixer().caughtUp()) clock.Advance(0.02);
    return !source.isPlaying();
  }));
  // Both beeps, at 0.5 s and 1.5 s, are heard only if the stream plays from its start to its end.
  EXPECT_EQ(BeepTimes(device.samples(), 48000, 2).size(), 2);
}

}  // namespace
}  // namespace velmix
