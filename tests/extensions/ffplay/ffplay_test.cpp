/*
 * Plays generated clips through the ffplay library and checks the picture by the number drawn into
 * each frame and the sound by the beeps in what the device recorded. Time is simulated: Shows
 * steps the engine without moving the clock itself, while PlayUntil moves it on in small amounts
 * as the mixer keeps up. A test therefore uses Shows for a frame that is due already and PlayUntil
 * for anything that needs playback to go on. Clips run at 30 frames a second unless a rate is
 * given, with a beep at the half of every second.
 */
#include "bridge/extensions/ffplay/ffplay_command.h"
#include "bridge/extensions/ffplay/ffplay_player_ui.h"
#include "desktop/ffplay/desktop_ffplay.h"
#include "desktop/media/libav_opener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/recording_device.h"

namespace velmix {
namespace {

using testing::Each;
using testing::IsEmpty;

class Ffplay : public EngineTest {
 protected:
  // The opener and the device must be in the host before the library is made from it.
  Ffplay() {
    host.mediaOpener = &opener;
    host.soundDevice = &device;
    library.emplace(host);
  }

  FfplayCommand& Player(const std::string& path, const std::string& options = {}, bool withSource = true) {
    Object& object = scene().AddChild("Player");
    auto& player = object.Add<FfplayCommand>(*library);
    player.InputPath = path;
    player.Options = options;
    // The component starts without a texture of its own, so Picture gives null until a frame has
    // arrived or a test has set a texture.
    player.VideoTexture = object.Add<FfmpegPlayerVideoTexture>();
    if (withSource) player.AudioSourceComponent = object.Add<AudioSource>();
    return player;
  }

  static SharedBitmap Picture(const FfplayCommand& player) {
    const TexturePtr& texture = player.VideoTexture->VideoTexture;
    return texture ? texture->bitmap() : nullptr;
  }
  static int Number(const FfplayCommand& player) {
    // No frame has the number -1, so a player without a picture never passes for one that shows
    // frame 0.
    return Picture(player) ? FrameNumber(*Picture(player)) : -1;
  }
  [[nodiscard]] bool Shows(const FfplayCommand& player, int number) {
    return StepUntil([&] { return Number(player) == number; });
  }

  /// Lets time pass, as fast as the mixer follows, until the condition holds.
  [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition) {
    // The condition is tested before time moves, so it can hold without any advance. A frame lasts
    // about 33 ms and the clock moves by 5 ms, so playback cannot jump over a frame. The wait for
    // the mixer keeps the clock from outrunning the sound.
    return StepUntil([&] {
      if (condition()) return true;
      if (engine().mixer().caughtUp()) clock.Advance(0.005);
      return false;
    });
  }

  // Counts over the whole recording, so a test with several players has to compare with a count
  // taken earlier.
  std::size_t beeps() const { return BeepTimes(device.samples(), 48000, 2).size(); }

  // The host holds pointers to the opener and the device. Both are declared before the library and
  // so are destroyed after it.
  LibavOpener opener;
  RecordingDevice device;
  std::optional<DesktopFfplay> library;
};

TEST_F(Ffplay, ShowsFramesInOrderWithTheSoundInStep) {
  FfplayCommand& player = Player(NumberedClip{.seconds = 8}.Write(temp / "clip.mp4"), "-loop 0");
  int last = 0;
  ASSERT_TRUE(Shows(player, 0));
  ASSERT_TRUE(PlayUntil([&] {
    // std::exchange hands back the previous number while it stores the new one, so this fails as
    // soon as a frame goes backwards.
    EXPECT_GE(Number(player), std::exchange(last, Number(player)));
    return beeps() > 0;
  }));
  player.TogglePause();
  const double time = player.CurrentTime();
  EXPECT_NEAR(std::fmod(time, 1), 0.5, 0.08);
  // The 2 ms guard against truncation just below a frame's start: 0.4999 * 30 gives 14, but 0.5019
  // * 30 gives 15.
  EXPECT_TRUE(Shows(player, static_cast<int>((time + 0.002) * 30)));
  EXPECT_EQ(player.RawVideoFrameSize, (Size{64, 32}));
  EXPECT_NEAR(player.Duration(), 8, 0.01);

  player.ToggleMuted();
  player.TogglePause();
  // Muting happens during a beep, so 0.2 s pass before the count is taken. The full second after
  // that, from about 0.7 to 1.7 s, spans the beep at 1.5 s, which must not be heard.
  ASSERT_TRUE(PlayUntil([&] { return player.CurrentTime() > time + 0.2; }));
  const std::size_t before = beeps();
  ASSERT_TRUE(PlayUntil([&] { return player.CurrentTime() > time + 1.2; }));
  EXPECT_TRUE(player.Muted());
  EXPECT_EQ(beeps(), before);
}

TEST_F(Ffplay, HearsASoundThatStartsLateWhereItBelongs) {
  // The Qt device's, which the library reads when it is made.
  constexpr double kLatency = 0.06;
  device.SetLatency(kLatency);
  device.SetClock(clock);
  // The fixture's library was made before the latency was set. The new one has to be in place
  // before the first player is added, since Player hands it over.
  library.emplace(host);
  const std::string late = NumberedClip{.seconds = 3, .soundStart = 0.476}.Write(temp / "late.mp4");
  // Where the beeps lie in the file, with the sound led in by silence as it is to be heard.
  Ffmpeg({"-i", late, "-af", "aresample=first_pts=0", temp / "placed.wav"});
  const std::vector<double> placed = BeepTimes(DecodeSamples(temp / "placed.wav"), 48000, 1);
  ASSERT_EQ(placed.size(), 3u);

  FfplayCommand& player = Player(late);
  ASSERT_TRUE(Shows(player, 0));
  // The extra 0.2 s exceed the latency, so the last beep has surely reached the device.
  ASSERT_TRUE(PlayUntil([&] { return player.CurrentTime() > placed.back() + 0.2; }));
  // The device's samples begin with its first block, and the run's time with its first frame shown. On a busy
  // machine the clock may have moved on between the two.
  const double runStart = clock.Now() - player.CurrentTime();
  ASSERT_TRUE(device.startedAt());
  const double lead = runStart - *device.startedAt();
  const std::vector<double> tapped = BeepTimes(device.samples(), 48000, 2);
  ASSERT_EQ(tapped.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Sample times count from the device's start, placed ones from the run's. With a lead of 0.01
    // s, a beep placed at 0.976 s is due at 0.986 s and must be handed over 0.06 s before that, at
    // 0.926 s.
    EXPECT_NEAR(tapped[i] + kLatency, placed[i] + lead, 0.015)
        << i << ", the run began " << lead << " s late";
  }
}

TEST_F(Ffplay, SeeksStepsAndSettlesWithOrWithoutSound) {
  // Chapters start at 0, 1 and 3 s, which are frames 0, 30 and 90.
  const std::string chapters = temp.Write("chapters.txt",
                                          ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1\nSTART=0\nEND=1\n"
                                          "[CHAPTER]\nTIMEBASE=1/1\nSTART=1\nEND=3\n"
                                          "[CHAPTER]\nTIMEBASE=1/1\nSTART=3\nEND=4\n");
  Ffmpeg({"-i", NumberedClip{.seconds = 4}.Write(temp / "plain.mp4"), "-i", chapters, "-map_chapters", "1",
          "-c", "copy", temp / "clip.mp4"});
  // The seeks have to work with sound, with the sound switched off by option, and with no
  // AudioSource to play it.
  for (const auto& [options, withSource] : {std::pair{"", true}, {"-an", true}, {"", false}}) {
    SCOPED_TRACE(testing::Message() << options << withSource);
    FfplayCommand& player = Player(temp / "clip.mp4", options, withSource);
    ASSERT_TRUE(Shows(player, 0));
    player.TogglePause();
    // 37 and 100 share no factor, so this asks for every hundredth once in scattered order: 0,
    // 0.37, 0.74, 0.11 and so on. No step lies between the requests, so they pile up and the one
    // after the loop has to win.
    for (int i = 0; i < 100; ++i) player.Seek(i * 37 % 100 / 100.0);
    player.Seek(0.5);
    // Seek takes a fraction of the length, 0.5 * 4 s = 2 s, and the target is reported before its
    // frame, number 60, is there.
    EXPECT_NEAR(player.CurrentTime(), 2, 0.01);
    ASSERT_TRUE(Shows(player, 60));

    // 2 - 0.5 = 1.5 s is frame 45, and the three single steps below lead to 48.
    player.SeekIncrSeconds(-0.5);
    EXPECT_NEAR(player.CurrentTime(), 2, 0.01) << "held until the seek has settled";
    ASSERT_TRUE(PlayUntil([&] { return player.CurrentTime() < 1.51; }));
    EXPECT_TRUE(player.Paused());
    for (int i = 0; i < 3; ++i) player.StepToNextFrame();
    ASSERT_TRUE(Shows(player, 48));

    EXPECT_TRUE(player.HasChapter());
    player.SeekChapter(1);
    ASSERT_TRUE(Shows(player, 90));
    // The chapter at 3 s is the last, so another step forward must change nothing. One step back
    // then lands at 1 s, frame 30.
    player.SeekChapter(1);
    player.SeekChapter(-1);
    ASSERT_TRUE(Shows(player, 30));
    // A time past the end is held to the last frame, 4 * 30 - 1 = 119.
    player.SeekTime(1000);
    ASSERT_TRUE(Shows(player, 119));
    player.object().Destroy();
  }
}

TEST_F(Ffplay, PlaysThePartThatItsOptionsNameAndLogsThoseItDoesNotKnow) {
  NumberedClip{.seconds = 3}.Write(folders().appData + "/a clip.mp4");
  // The line break after the backslash has to count as a mere space between options. The path is
  // relative and is looked up in the folder that DefaultPath names.
  FfplayCommand& player = Player("a clip.mp4", "-ss 00:01 -t 0.4 \\\n-loop 2 -autoexit -framedrop");
  player.DefaultPath = FfmpegPath::DefaultPath::PERSISTENT_DATA_PATH;
  player.PrintStdErr = true;
  ASSERT_TRUE(Shows(player, 30));
  player.Play();  // changes nothing while it plays
  const double start = clock.Now();
  ASSERT_TRUE(PlayUntil([&] {
    // The part runs from 1 s to 1.4 s. That is from frame 30 up to 42, which is itself left out.
    EXPECT_THAT(Number(player), testing::AllOf(testing::Ge(30), testing::Le(41)));
    return !player.IsRunning();
  }));
  // Two passes of 0.4 s make 0.8 s. A single pass would end far too early for this.
  EXPECT_GE(clock.Now() - start, 0.79);
  EXPECT_EQ(beeps(), 0) << "the one at 1.5 s lies after the end";
  // Files and device may be released some steps after the run has ended, so this waits for both.
  ASSERT_TRUE(StepUntil([&] { return NamesIn(folders().temporaryCache).empty() && device.resting(); }));
  EXPECT_EQ(log.Count("Unknown option, ignored: -framedrop"), 1);

  player.Options = "-ss 2";
  player.Play();
  EXPECT_TRUE(Shows(player, 60));
}

TEST_F(Ffplay, PlaysSoundWithoutAPicture) {
  const std::pair<std::string, std::string> cases[] = {
      {NumberedClip{.picture = false}.Write(temp / "a.mp3"), "-loop 0"},
      {NumberedClip{}.Write(temp / "a.mp4"), "-loop 0 -vn"}};
  for (const auto& [path, options] : cases) {
    // Beeps of the case before stay in the recording. More than one new beep is required.
    const std::size_t before = beeps();
    FfplayCommand& player = Player(path, options);
    EXPECT_TRUE(PlayUntil([&] { return beeps() > before + 1; })) << path;
    EXPECT_FALSE(Picture(player));
    player.object().Destroy();
  }
}

TEST_F(Ffplay, CyclesStreamsOfOneRunAndLeavesAnotherAlone) {
  // The order is the numbered picture, a white one, a silent track and the beeps, so a player
  // begins with the numbers and silence, and each cycle moves to the other stream of its kind.
  Ffmpeg({"-i", NumberedClip{}.Write(temp / "plain.mp4"), "-f", "lavfi", "-i", "color=white:s=32x32:d=2",
          "-f", "lavfi", "-i", "anullsrc=d=2", "-map", "0:v", "-map", "1", "-map", "2", "-map", "0:a",
          temp / "tracks.mp4"});
  FfplayCommand& cycled = Player(temp / "tracks.mp4", "-loop 0");
  FfplayCommand& other = Player(temp / "tracks.mp4", "-ss 1");
  ASSERT_TRUE(Shows(cycled, 0) && Shows(other, 30));
  other.TogglePause();
  cycled.StreamCycleChannel(FfplayLibrary::kVideo);
  // A plain white picture reads as number 255.
  ASSERT_TRUE(Shows(cycled, 255));
  ASSERT_TRUE(PlayUntil([&] { return cycled.CurrentTime() > 0.7; }));
  // A beep would have come at 0.5 s. Silence up to 0.7 s shows that cycling the picture left the
  // sound track as it was.
  EXPECT_THAT(device.samples(), Each(0));
  cycled.StreamCycleChannel(FfplayLibrary::kAudio);
  EXPECT_TRUE(PlayUntil([&] { return beeps() > 0; }));
  EXPECT_EQ(Number(other), 30);
}

TEST_F(Ffplay, FillsAGivenTextureUprightOnEitherGraphicsInterface) {
  // Its left half is white, and is the top half once it has been turned.
  Ffmpeg({"-f", "lavfi", "-i", "color=white:s=32x32:d=1,pad=64:32", temp / "flat.mp4"});
  // The frames are copied as they are and just the rotation tag is added, so turning them is left
  // to the player.
  Ffmpeg({"-i", temp / "flat.mp4", "-c", "copy", "-metadata:s:v", "rotate=270", temp / "turned.mp4"});
  for (const GraphicsApi api : {host.graphics.api, GraphicsApi::kOpenGles3}) {
    DestroyEngine();
    host.graphics.api = api;
    FfplayCommand& player = Player(temp / "turned.mp4");
    player.VideoTexture->VideoTexture = MakeRenderTarget({11, 21});
    ASSERT_TRUE(StepUntil([&] { return Picture(player) != nullptr; }));
    EXPECT_EQ(player.RawVideoFrameSize, (Size{32, 64}));
    // The target keeps its size and the picture is scaled to fill it, while RawVideoFrameSize
    // gives the turned clip's 32x64.
    ASSERT_EQ(Picture(player)->size(), (Size{11, 21}));
    // Rows 2 and 18 of 21 lie well away from the edge in the middle, where scaling mixes white and
    // black.
    EXPECT_GT(Picture(player)->at(5, 2).g, 250);
    EXPECT_LT(Picture(player)->at(5, 18).g, 5);
  }
}

TEST_F(Ffplay, EndsWithAReasonOnBadInput) {
  // With the index at the front, the shortened copy still opens and fails later, when its data
  // runs out.
  const std::string whole =
      ReadText(NumberedClip{.options = {"-movflags", "faststart"}}.Write(temp / "whole.mp4"));
  struct Case {
    std::string path, options, reason;
  };
  for (const auto& [path, options, reason] : {
           Case{temp / "gone.mp4", "", "missing"},
           Case{temp.Write("empty.mp4", ""), "", "empty"},
           Case{temp.Write("cut.mp4", whole.substr(0, whole.size() * 2 / 3)), "", "cut off"},
           Case{temp / "whole.mp4", "-an -vn", "no stream"},
           Case{temp / "whole.mp4", "-ss soon", "Invalid value for option -ss"},
           Case{temp / "whole.mp4", "-t", "Missing argument"},
       }) {
    FfplayCommand& player = Player(path, options);
    // The log keeps the messages of earlier cases, so every case needs a reason of its own.
    EXPECT_TRUE(PlayUntil([&, &text = reason] { return log.Has(text); })) << reason;
    EXPECT_FALSE(player.IsRunning());
  }
}

TEST_F(Ffplay, CanBeLeftAtAnyMoment) {
  const std::string clip = NumberedClip{}.Write(temp / "clip.mp4");
  // The source outlives each player.
  auto& source = scene().Add<AudioSource>();
  for (int frames = 0; frames < 40; ++frames) {
    FfplayCommand& player = Player(clip, "", false);
    player.AudioSourceComponent = source;
    player.PrintStdErr = true;
    int left = frames;
    // Counts the rounds down, so each player is left one round later than the one before: with 2
    // the condition sees 2, 1 and 0, and holds at the third.
    ASSERT_TRUE(PlayUntil([&] { return left-- == 0; }));
    player.object().Destroy();
    // The shared source plays on without its player, so it must no longer ask it for sound.
    Advance(0.05);
  }
  EXPECT_THAT(NamesIn(folders().temporaryCache), IsEmpty());
  EXPECT_TRUE(StepUntil([&] { return device.resting(); }));
}

TEST_F(Ffplay, IsWorkedThroughItsPanel) {
  // One frame lasts 20 s, so 3700 s make 185 frames, 0 to 184.
  FfplayCommand& player =
      Player(NumberedClip{.seconds = 3700, .rate = "1/20", .sound = false}.Write(temp / "long.mp4"));
  auto& panel = player.object().Add<FfplayPlayerUI>();
  panel.PlayerCommand = player;
  panel.MovieRawImage = scene().AddChild("Movie").Add<RawImage>();
  panel.MovieRawImage->object().placement = Placement::Sized(300, 200);
  panel.PlayButton = scene().AddChild("Play").Add<Button>();
  const Text& label = panel.PlayButton->object().AddChild("Label").Add<Text>();
  panel.TimeSlider = scene().Add<Slider>();
  panel.TimeText = scene().Add<Text>();
  panel.LoopToggle = scene().Add<Toggle>();

  ASSERT_TRUE(Shows(player, 0));
  ASSERT_TRUE(PlayUntil([&] { return panel.TimeText->text == "00:00:00\n01:01:40"; }));
  EXPECT_EQ(label.text, "Pause");
  EXPECT_EQ(panel.MovieRawImage->texture, player.VideoTexture->VideoTexture);
  // The clip is twice as wide as high, so a 300x200 area is reduced to 300x150.
  EXPECT_EQ(panel.MovieRawImage->object().placement.size, (Vec2{300, 150}));

  panel.OnClickPlayButton();
  panel.OnSlideStartTimeSlider();
  panel.TimeSlider->SetValue(59.9f / 3700);
  // The panel updates during these steps and must leave the held slider alone, or the slide would
  // stop at the wrong place.
  Step(3);
  EXPECT_EQ(label.text, "Play");
  panel.OnSlideStopTimeSlider();
  // 59.9 s lies in frame 2, which shows from 40 to 60 s. The text cuts the fraction off and reads
  // 59.
  ASSERT_TRUE(Shows(player, 2));
  EXPECT_EQ(panel.TimeText->text, "00:00:59\n01:01:40");

  panel.OnClickPlayButton();
  ASSERT_TRUE(PlayUntil([&] { return label.text == "Pause"; })) << "once the seek has settled";
  panel.LoopToggle->isOn = true;
  // The panel passes the toggle's state to the player when it updates, so a step has to come
  // first.
  Step();
  EXPECT_TRUE(player.Loop());
  // With looping on, a seek to the very end wraps round to frame 0. With it off, the same seek
  // below rests on the last frame, and the button then starts from the beginning.
  player.Seek(1);
  ASSERT_TRUE(Shows(player, 0));

  panel.LoopToggle->isOn = false;
  Step();
  player.Seek(1);
  ASSERT_TRUE(Shows(player, 184));
  ASSERT_TRUE(PlayUntil([&] { return label.text == "Play"; }));
  panel.OnClickPlayButton();
  EXPECT_TRUE(Shows(player, 0));
}

}  // namespace
}  // namespace velmix
