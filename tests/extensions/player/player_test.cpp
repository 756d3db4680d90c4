/*
 * Plays generated files through an FFmpeg process and checks order, timing and sound of what is
 * shown, seeks, several streams at once, bad input and the control panel. Frames are known by the
 * number drawn into them and sounds by their beeps. The clock is moved by hand: AwaitFrame gives
 * the first frame after a start or a seek, NextFrameOf the one after the current, and StepUntil
 * lets the processes catch up while time stands still. Comparing frame n with n / 30 s ties the
 * picture, the reported position and the recorded sound together.
 */
#include "tests/extensions/player/player_test.h"

#include "bridge/extensions/player/player_ui.h"
#include "engine/io/files.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace velmix {
namespace {

using testing::AnyOf;
using testing::DoubleNear;
using testing::ElementsAre;

class Player : public PlayerTest {
 protected:
  // Returns before the engine has taken a step, so a test can still change settings such as
  // BufferTime or AutoStreamSettings and have them count for this run.
  FfmpegPlayerCommand& Started(const std::string& path) {
    auto& player = AddPlayer(path);
    player.StartFfmpeg();
    return player;
  }
};

TEST_P(Player, ShowsFramesInOrderWithTheirSoundAndRewindsAtTheEnd) {
  // A phone's data track stands before the sound.
  const auto clip = NumberedClip{.options = {"-timecode", "00:00:00:00"}}.Write(temp / "plain.mov");
  // The order of the -map options sets the order of the streams: picture 0, data 1, sound 2. The
  // player has to find the sound behind a stream that it cannot play.
  Ffmpeg({"-i", clip, "-map", "0:v", "-map", "0:d", "-map", "0:a", "-c", "copy", temp / "phone.mov"});
  for (const float delay : {0.0f, 0.4f}) {
    SCOPED_TRACE(delay);
    // The recording goes on over both rounds, so the beeps of the first have to be skipped in the
    // second.
    const std::size_t beepsBefore = Beeps().size();
    auto& player = Started(temp / "phone.mov");
    player.BufferTime = delay;
    if (delay > 0) {
      ASSERT_TRUE(StepUntil([&] { return player.IsPlaying(); }));
      // What the texture holds before the first frame. The first change from it marks the moment
      // that must not come before BufferTime has passed.
      const SharedBitmap blank = Picture(player);
      const double since = clock.Now();
      ASSERT_TRUE(PlayUntil([&] { return Picture(player) != blank; }));
      EXPECT_GE(clock.Now() - since, delay);
    } else {
      EXPECT_EQ(AwaitFrame(player), 0);
    }
    EXPECT_EQ(player.Streams.at(1).CodecType, FfmpegStream::Type::DATA);
    EXPECT_NEAR(player.Duration(), 2 - 2.0 / 30, 0.03);

    // The index is the frame number, with frame 0 put in here.
    std::vector<double> shownAt = {SecondsHeard()};
    // Stops at 54, after the beep at frame 45 and before the last frame, 59, so that the end can
    // be watched separately.
    for (int number = 1; number <= 54; ++number) {
      // The manual clock must not outrun the sound either.
      ASSERT_TRUE(StepUntil([&] { return player.HasSoundFor(0.05); }));
      ASSERT_EQ(NextFrameOf(player), number);
      // The position must not run on beyond the frame being shown: with frame 10 it stays below 11
      // / 30 s.
      ASSERT_LT(player.Time(), (number + 1) / 30.0);
      shownAt.push_back(SecondsHeard());
    }
    const auto beeps = Beeps();
    // Beeps at 0.5 and 1.5 s belong to frames 15 and 45.
    EXPECT_THAT(std::vector(beeps.begin() + beepsBefore, beeps.end()),
                ElementsAre(DoubleNear(shownAt[15], 0.08), DoubleNear(shownAt[45], 0.08)));

    ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
    // A run that reaches its end goes back to 0 and does not count as failed.
    EXPECT_EQ(player.Time(), 0);
    EXPECT_FALSE(player.HasFailed());
    player.object().Destroy();
  }
}

TEST_P(Player, HearsASoundThatStartsLateWithTheFramesItBelongsTo) {
  // The Qt device's. The device has played nothing before this run, so its samples start at the clock's 0.
  constexpr double kLatency = 0.06;
  // Set before the player starts, so that the run takes it into account from its first sample.
  device.SetLatency(kLatency);
  // The sound starts 0.476 s after the picture, so its beeps belong with frames 29, 59, 89 and 119.
  auto& player = Started(NumberedClip{.seconds = 4.5, .soundStart = 0.476}.Write(temp / "late.mp4"));
  ASSERT_EQ(AwaitFrame(player), 0);
  std::vector<double> drawnAt = {clock.Now()};
  // Goes some frames past 119, where the last beep belongs, so that this beep is in the recording.
  for (int number = 1; number <= 125; ++number) {
    ASSERT_TRUE(StepUntil([&] { return player.HasSoundFor(0.05); }));
    ASSERT_EQ(NextFrameOf(player), number);
    drawnAt.push_back(clock.Now());
  }

  // A sample is heard the latency after the tap gave it, while the frame drawn last before then shows. The
  // tap is given blocks of 1024 samples, and the first after the picture's start may be the second.
  std::vector<std::ptrdiff_t> heardWith;
  for (const double beep : Beeps()) {
    // upper_bound finds the first frame drawn after the beep is heard, and one less is the frame
    // then showing. A beep tapped at 0.92 s is heard at 0.98 s. With frame 29 drawn at 0.967 s and
    // frame 30 at 1 s, that gives 30 - 1 = 29.
    heardWith.push_back(std::ranges::upper_bound(drawnAt, beep + kLatency) - drawnAt.begin() - 1);
  }
  const auto withOrJustAfter = [](int frame) { return AnyOf(frame, frame + 1); };
  EXPECT_THAT(heardWith, ElementsAre(withOrJustAfter(29), withOrJustAfter(59), withOrJustAfter(89),
                                     withOrJustAfter(119)));
}

TEST_P(Player, PlaysEachPictureAtItsOwnRate) {
  const std::string fast = NumberedClip{.sound = false}.Write(temp / "fast.mp4");
  // Negated, so that no number of its own reads as a texture that is still blank.
  const std::string slow =
      NumberedClip{.rate = "10", .sound = false, .filter = "negate"}.Write(temp / "slow.mp4");
  // Without a decoder's delay, which the clock standing still between frames would not let either stream
  // outlast: a first frame of the slow one would wait for more of the fast one than its queue holds.
  Ffmpeg({"-i", fast, "-i", slow, "-map", "0", "-map", "1", "-c:v", "mjpeg", temp / "both.mp4"});
  auto& player = Started(temp / "both.mp4");
  player.VideoTextures.emplace_back(player.object().Add<FfmpegPlayerVideoTexture>());
  const auto slowShows = [&](int number) {
    const SharedBitmap picture = Picture(player, 1);
    // Negation turns number n into 255 - n. The check for null covers the time before the second
    // picture has arrived.
    return picture && FrameNumber(*picture) == 255 - number;
  };
  ASSERT_EQ(AwaitFrame(player), 0);
  for (int number = 1; number <= 30; ++number) {
    SCOPED_TRACE(number);
    ASSERT_EQ(NextFrameOf(player), number);
    // Three fast frames pass for one slow frame, so with fast frame 7 the slow stream must show 2.
    // Stepping does not move the clock, so the slow frame has to be due already.
    ASSERT_TRUE(StepUntil([&] { return slowShows(number / 3); }));
  }
}

TEST_P(Player, KeepsThePositionWhileFfmpegStillRuns) {
  // The length and the larger frames give FFmpeg far more to deliver than the part that is watched
  // here.
  auto& player = Started(NumberedClip{.seconds = 8, .filter = "scale=320:160"}.Write(temp / "clip.mp4"));
  player.SetTime(1);
  int number = AwaitFrame(player);
  while (player.Time() < 1.5 && number < 150) number = NextFrameOf(player);
  // The position has to be kept although FFmpeg has not ended, and must stay near the frame that
  // is shown.
  EXPECT_FALSE(player.HasEnded());
  EXPECT_NEAR(player.Time(), number / 30.0, 0.6);
}

TEST_P(Player, SeeksLandWhereTheyShould) {
  auto& player = Started(NumberedClip{.seconds = 6}.Write(temp / "clip.mp4"));
  ASSERT_EQ(AwaitFrame(player), 0);
  struct Case {
    float target;
    int frame;
  };
  // Targets inside the clip land on target * 30, so 3.5 gives 105. Both 99, past the end, and 5.7,
  // close before it, are expected to start again at frame 0.
  for (const auto [target, frame] : {Case{3.5, 105}, Case{0.5, 15}, Case{5.7, 0}, Case{2, 60}, Case{99, 0}}) {
    SCOPED_TRACE(target);
    player.SetTime(target);
    Step(2);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(AwaitFrame(player), frame);
    EXPECT_NEAR(player.Time(), frame / 30.0, 0.001);
    EXPECT_EQ(NextFrameOf(player), frame + 1);
  }

  // Targets run from 0 to 4.5 s with zero to six steps in between, so that a new seek meets the
  // one before at different stages of its start. The seek after the loop is the one that has to
  // count: 1 s is frame 30.
  for (int i = 0; i < 100; ++i) {
    player.SetTime(static_cast<float>(i % 10) / 2);
    // The lambda is false on its first call and true on its second, which makes the wait as short
    // as it can be.
    for (int frames = i % 7; frames > 0; --frames)
      ASSERT_TRUE(StepUntil([n = 0]() mutable { return n++ > 0; }));
  }
  player.SetTime(1);
  EXPECT_EQ(AwaitFrame(player), 30);
}

TEST_P(Player, DrawsEachStreamIntoItsOwnTexture) {
  host.graphics.api = GraphicsApi::kOpenGles3;
  // Without a decoder's delay, since both first frames have to come while the clock stands still.
  Ffmpeg({"-f", "lavfi", "-i", "color=red:s=32x16:r=30:d=1", "-f", "lavfi", "-i",
          "color=blue:s=64x48:r=10:d=1,drawbox=h=24:c=lime:t=fill", "-map", "0", "-map", "1", "-c:v", "mjpeg",
          temp / "two.mp4"});
  auto& player = Started(temp / "two.mp4");
  player.VideoTextures.emplace_back(player.object().Add<FfmpegPlayerVideoTexture>());
  // A plain texture takes on the size of the frame, 32x16, whereas the render target below keeps
  // its 16x12 and has the frame scaled into it.
  player.VideoTextures[0]->VideoTexture = MakeTexture(Bitmap({8, 8}, Rgba{}));
  player.VideoTextures[1]->VideoTexture = MakeRenderTarget({16, 12});
  // The first texture already holds a bitmap, so its colour has to be awaited. The second may have
  // none yet.
  ASSERT_TRUE(StepUntil([&] { return Picture(player)->at(0, 0).r > 200 && Picture(player, 1); }));
  EXPECT_EQ(Picture(player)->size(), (Size{32, 16}));
  EXPECT_EQ(Picture(player, 1)->size(), (Size{16, 12}));
  // The upper half of the clip is lime and the lower blue. Row 1 of 12 being green and row 10 blue
  // shows that the picture is not upside down.
  EXPECT_GT(Picture(player, 1)->at(8, 1).g, 200);
  EXPECT_GT(Picture(player, 1)->at(8, 10).b, 200);
}

TEST_P(Player, ShowsATurnedClipUpright) {
  const auto clip = NumberedClip{.sound = false, .filter = "transpose=clock"}.Write(temp / "lying.mp4");
  // The clip is stored lying, 32x64, and the tag asks for the turn that brings back 64x32.
  Ffmpeg({"-i", clip, "-c", "copy", "-metadata:s:v", "rotate=90", temp / "turned.mp4"});
  auto& player = Started(temp / "turned.mp4");
  AwaitFrame(player);
  EXPECT_EQ(Picture(player)->size(), (Size{64, 32}));
  for (int number = 1; number < 4; ++number) EXPECT_EQ(NextFrameOf(player), number);
}

TEST_P(Player, ServesTheStreamsThatItIsToldOfWithoutAProbe) {
  auto& player = Started(NumberedClip{}.Write(temp / "clip.mp4"));
  player.AutoStreamSettings = false;
  EXPECT_EQ(AwaitFrame(player), 0);
  // Without a probe the player goes by its default stream settings, and so the 64x32 clip is
  // scaled to 640x480.
  EXPECT_EQ(Picture(player)->size(), (Size{640, 480}));
  EXPECT_EQ(NextFrameOf(player), 1);
  EXPECT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
}

TEST_P(Player, PlaysASoundAloneToItsLastSample) {
  // It ends inside its second beep, and has no length that would stop the player earlier.
  auto& player = Started(NumberedClip{.seconds = 1.51, .picture = false}.Write(temp / "sound.wav"));
  player.AutoStreamSettings = false;
  // Nothing is probed, so the channels and the sample rate have to be given here.
  player.Streams = {{.CodecType = FfmpegStream::Type::AUDIO, .Channels = 1, .SampleRate = 44100}};
  player.BufferTime = 0.3f;
  ASSERT_TRUE(Await(player.WaitForEnd()).succeeded());
  // FFmpeg's own end comes first, and what is still buffered has to be played after it.
  ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
  const auto beeps = Beeps();
  // The second beep starts at 1.5 s and the file ends at 1.51 s, so a lost tail would leave one
  // beep.
  ASSERT_EQ(beeps.size(), 2u);
  EXPECT_NEAR(beeps[1] - beeps[0], 1, 0.05);
}

TEST_P(Player, PlaysOnWhenNobodyTakesTheSound) {
  auto& player = Started(NumberedClip{.seconds = 8}.Write(temp / "clip.mp4"));
  player.SyncFrameRate = false;
  player.AudioSources = {scene().AddChild("Hidden").Add<AudioSource>()};
  // An inactive source takes no sound, so what FFmpeg delivers piles up. The picture must not wait
  // for it to be used, even after more than 7 s.
  player.AudioSources[0]->object().SetActive(false);
  for (int number = AwaitFrame(player); number < 220; ++number) ASSERT_EQ(NextFrameOf(player), number + 1);
}

TEST_P(Player, StopsByItselfOnWhatItCannotPlayThrough) {
  const Bytes whole =
      *ReadFile(NumberedClip{.options = {"-movflags", "faststart"}}.Write(temp / "whole.mp4"));
  ASSERT_TRUE(WriteFile(temp / "empty.mp4", {}));
  ASSERT_TRUE(WriteFile(temp / "cut.mp4", ByteView(whole).first(whole.size() * 2 / 3)));
  const std::string planted = temp / "planted.wav";
  // The last path contains quotes. If it were put into the command line unescaped, it would end
  // the argument early and name planted.wav as a further file, which the check at the end would
  // find.
  for (const std::string& path :
       {temp / "missing.mp4", temp / "empty.mp4", temp / "cut.mp4", temp / "whole.mp4" + "\" \"" + planted}) {
    for (const bool probe : {true, false}) {
      SCOPED_TRACE(path);
      auto& player = Started(path);
      // Without the probe, the failure has to be noticed from the FFmpeg run itself.
      player.AutoStreamSettings = probe;
      ASSERT_TRUE(PlayUntil([&] { return player.IsFinished(); }));
      // The shortened clip can play up to the cut, so no failure is demanded for it.
      if (givesCodes() && !path.ends_with("cut.mp4")) {
        EXPECT_TRUE(player.HasFailed());
      }
    }
  }
  EXPECT_FALSE(FileExists(planted));
}

TEST_P(Player, LeavesNothingBehindWheneverItsSceneIsLeft) {
  const auto clip = NumberedClip{.seconds = 8, .filter = "scale=320:160"}.Write(temp / "clip.mp4");
  // The moments are: the command has been set up, playback has begun, and frames have been shown
  // for a while.
  const std::function<bool(FfmpegPlayerCommand&)> moments[] = {
      [](auto& player) { return player.CommandImp() != nullptr; },
      [](auto& player) { return player.IsPlaying(); }, [](auto& player) { return player.Time() > 0.2; }};
  for (const auto& hasCome : moments) {
    auto& player = Started(clip);
    ASSERT_TRUE(PlayUntil([&] { return hasCome(player); }));
    player.object().Destroy();
    Step();
  }
}

TEST_P(Player, PanelLoopsAtTheEndButNotAfterAPause) {
  auto& player = Started(NumberedClip{}.Write(temp / "clip.mp4"));
  auto& panel = player.object().Add<FfmpegPlayerUI>();
  Object& controls = scene().AddChild("Controls");
  // The controls are inactive, but the panel sits on the player's object and so goes on reading
  // and writing them.
  controls.SetActive(false);
  panel.PlayerCommand = player;
  panel.MovieRawImage = controls.Add<RawImage>();
  panel.TimeSlider = controls.Add<Slider>();
  panel.TimeText = controls.Add<Text>();
  panel.LoopToggle = controls.Add<Toggle>();
  panel.PlayButton = controls.AddChild("Play").Add<Button>();
  const Text& label = panel.PlayButton->object().Add<Text>();
  panel.LoopToggle->isOn = true;
  Step();
  EXPECT_EQ(panel.TimeText->text, "00:00:00\n00:00:00");
  AwaitFrame(player);

  panel.OnSlideStartTimeSlider();
  // This slider counts in seconds, so 1.2 leads to frame 36.
  panel.TimeSlider->SetValue(1.2f);
  Step();
  panel.OnSlideStopTimeSlider();
  EXPECT_EQ(AwaitFrame(player), 36);
  // Fractions are cut off: 1.2 s and a length of a little under 2 s both read as one second.
  EXPECT_EQ(panel.TimeText->text, "00:00:01\n00:00:01");
  EXPECT_EQ(label.text, "Pause");

  panel.OnClickPlayButton();
  // A pause finishes the run just as the end does, but looping must not start it again, and the
  // next click has to go on at frame 36.
  Advance(1);
  EXPECT_TRUE(player.IsFinished());
  EXPECT_EQ(label.text, "Play");
  panel.OnClickPlayButton();
  EXPECT_EQ(AwaitFrame(player), 36);

  // Here the clip ends by itself with the toggle on, so the panel starts it again from frame 0
  // without a click.
  ASSERT_TRUE(PlayUntil([&] { return !player.IsPlaying(); }));
  EXPECT_EQ(AwaitFrame(player), 0);
}

VELMIX_FOR_EACH_FAMILY(Player);

}  // namespace
}  // namespace velmix
