/*
 * Feeds cameras, render textures and sounds to FFmpeg and checks what comes out: decoded files,
 * raw bytes, the option string that was built, or the reason given for a failure. The fixture
 * builds the sources and adds the command to the scene. A test then either lets Execute run the
 * command as a whole, or calls StartFfmpeg and steps the engine itself, which leaves room to pause
 * it, kill FFmpeg or change a source in mid run. The tests are parameterised and are instantiated
 * by the macro at the end.
 */
#include <fmt/core.h>

#include "bridge/extensions/capture/bytes_capture_command.h"
#include "bridge/extensions/capture/capture_taps.h"
#include "engine/media/audio_listener.h"
#include "engine/ui/raw_image.h"
#include "tests/bridge/support/capture_test.h"

namespace velmix {
namespace {

using testing::HasSubstr;

class Capture : public CaptureTest {
 protected:
  static CaptureSource TextureSource(float frameRate = 30) {
    // Width and Height stay unset, so the frame size has to come from the texture: the first test
    // expects "-s 16x8".
    return {.Type = SourceType::Video_RenderTexture,
            .FrameRate = frameRate,
            .SourceRenderTexture = TwoColours({16, 8})};
  }

  CaptureSource CameraSource() {
    Object& subject = scene().AddChild("Subject", Placement::Sized(64, 32));
    subject.Add<RawImage>().texture = TwoColours({64, 32});
    auto& camera = scene().AddChild("Camera").Add<Camera>();
    camera.subject = subject;
    camera.target = MakeRenderTarget({64, 32});
    // A negative Height asks for the one that keeps the target's proportions: 24 * 32 / 64 = 12,
    // hence the "24x12" expected below.
    return {.Type = SourceType::Video_Camera, .Width = 24, .Height = -1, .SourceCamera = camera};
  }

  template <typename Command = FfmpegCaptureCommand>
  Command& AddCapture(std::vector<CaptureSource> sources, std::string options) {
    auto& capture = Add<Command>();
    capture.CaptureSources = std::move(sources);
    capture.CaptureOptions = std::move(options);
    return capture;
  }

  /// Its raw frames can be polled while it runs.
  FfmpegBytesCaptureCommand& StartLive(const CaptureSource& source) {
    auto& capture = AddCapture<FfmpegBytesCaptureCommand>({source}, "");
    // Raw video puts pixels into the blocks without any container, and flushing each packet keeps
    // small frames from waiting in FFmpeg's output buffer while a test polls for them.
    capture.OutputOptions = {"-f rawvideo -flush_packets 1"};
    capture.StartFfmpeg();
    return capture;
  }

  bool Shows(FfmpegBytesCaptureCommand& capture, Rgba colour) {
    return StepUntil([&] {
      // Blocks of an older colour are used up on the way. A match returns at once and leaves the
      // later blocks queued for the next call.
      while (const auto block = capture.GetOutputBytes(0)) {
        // Compares the first four bytes alone, so it relies on a block that begins with a whole
        // pixel in rgba order.
        if (Rgba{(*block)[0], (*block)[1], (*block)[2], (*block)[3]} == colour) return true;
      }
      return false;
    });
  }
};

TEST_P(Capture, CamerasAndTexturesComeOutTrueOnEveryGraphicsDevice) {
  struct Case {
    GraphicsDevice device;
    const char *cameraFormat, *textureFormat;
  };
  using enum PixelFormat;
  // The last case expects two different formats within one run, so the format has to be chosen per
  // source and not once per device.
  for (const Case& test :
       {Case{{}, "rgba", "rgba"}, Case{{GraphicsApi::kOpenGles3, kArgb32, true}, "argb", "argb"},
        Case{{GraphicsApi::kOpenGles3, kBgra32, false}, "rgba", "rgba"},
        Case{{GraphicsApi::kMetal, kRgba32, true}, "bgra", "bgra"},
        Case{{GraphicsApi::kMetal, kBgra32, false}, "rgba", "bgra"}}) {
    // The engine goes first, so that the sources and the command added next belong to one that
    // starts with the new device.
    DestroyEngine();
    host.graphics = test.device;
    // The -map numbers follow the order of CaptureSources: 0 is the camera, 1 the texture.
    auto& capture = AddCapture({CameraSource(), TextureSource(29.97f)},
                               fmt::format("-map 0 -t 0.1 {0} {1} -map 1 -t 0.1 {0} {2}", kLossless,
                                           Quoted(clip), Quoted(temp / "texture.mov")));
    ASSERT_TRUE(Execute(capture).succeeded());
    SCOPED_TRACE(capture.RunOptions());
    EXPECT_THAT(
        capture.RunOptions(),
        testing::StartsWith(fmt::format(
            " -y -re  -loglevel quiet  -r 30 -f rawvideo -s 24x12 -pix_fmt {} -i \"", test.cameraFormat)));
    // 29.97f widened to a double is 29.9699993..., so the rate has to be written in the float's
    // own short form.
    EXPECT_THAT(capture.RunOptions(), HasSubstr(fmt::format(" -r 29.97 -f rawvideo -s 16x8 -pix_fmt {} -i \"",
                                                            test.textureFormat)));
    ExpectTwoColours(DecodeFrames(clip).back(), {24, 12});
    ExpectTwoColours(DecodeFrames(temp / "texture.mov").back(), {16, 8});
  }
}

TEST_P(Capture, RecordsSoundAloneAndMutesItOnlyForTheListener) {
  scene().Add<AudioListener>();
  auto& capture =
      AddCapture({{.Type = SourceType::Audio_AudioSource, .SourceAudio = PlayTone(600), .Mute = true},
                  {.Type = SourceType::Audio_AudioListener}},
                 fmt::format("-map 0 -t 0.5 {} -map 1 -t 0.5 {}", Quoted(temp / "source.wav"),
                             Quoted(temp / "heard.wav")));
  capture.StartFfmpeg();
  EXPECT_TRUE(Await(capture.WaitForEnd()).succeeded());
  EXPECT_EQ(ProbeNumber(temp / "source.wav", "format=duration"), 0.5);
  EXPECT_NEAR(PitchOf(temp / "source.wav"), 600, 30);
  // A pitch of 0 stands for silence. The tone is recorded in full from its own source, while Mute
  // keeps it from the listener.
  EXPECT_EQ(PitchOf(temp / "heard.wav"), 0);

  // The end may be reported before the command has tidied up, so the engine is stepped until it
  // has. The audio taps must then be gone from the scene.
  EXPECT_TRUE(StepUntil([&] { return capture.IsFinished(); }));
  EXPECT_THAT(scene().GetAllInChildren<FfmpegCaptureAudio>(), testing::IsEmpty());
}

TEST_P(Capture, ASourceThatIsMissingOrAtRestFailsTheStart) {
  CaptureSource resting = CameraSource();
  resting.SourceCamera->target = nullptr;
  AudioSource& hidden = PlayTone(440);
  hidden.object().SetActive(false);
  // The listener case needs a scene without an AudioListener. The expected 100000x480 shows the
  // height that a source has by default.
  const std::pair<CaptureSource, const char*> cases[] = {
      {{.Type = SourceType::Video_Camera}, "SourceCamera is not set"},
      {resting, "SourceCamera films nothing"},
      {{.Type = SourceType::Video_RenderTexture}, "Error: SourceRenderTexture is not set."},
      {TextureSource(0), "0 frames a second"},
      {{.Width = 100000}, "frames of 100000x480"},
      {{.Type = SourceType::Audio_AudioListener}, "no audio listener"},
      {{.Type = SourceType::Audio_AudioSource}, "SourceAudio is not set"},
      {{.Type = SourceType::Audio_AudioSource, .SourceAudio = hidden}, "not active"},
  };
  auto& capture = AddCapture({}, "-f null -");
  for (const auto& [source, reason] : cases) {
    // A good source stands first, so the failure of the second must also undo whatever was set up
    // for it, pipes included.
    capture.CaptureSources = {TextureSource(), source};
    EXPECT_THAT(Execute(capture).reason, HasSubstr(reason));
    EXPECT_TRUE(log.Has(reason));
    EXPECT_THAT(PipeFiles(), testing::IsEmpty());
  }
}

TEST_P(Capture, StopsItselfWhenFfmpegFailsOrIsKilled) {
  auto& rejected = AddCapture({TextureSource()}, "-no_such_option 1");
  rejected.StartFfmpeg();
  EXPECT_FALSE(Await(rejected.WaitForEnd()).succeeded());
  EXPECT_TRUE(StepUntil([&] { return rejected.IsFinished(); }));

  auto& killed = StartLive(TextureSource());
  // Waiting for a picture makes sure that FFmpeg is running and delivering before it is killed.
  ASSERT_TRUE(Shows(killed, kAbove));
  KillChildren();
  EXPECT_TRUE(StepUntil([&] { return killed.IsFinished(); }));
}

TEST_P(Capture, APauseStopsItAtOnceInEveryPhaseAndItCanStartAgain) {
  scene().Add<AudioListener>();
  auto& capture =
      AddCapture<FfmpegBytesCaptureCommand>({CameraSource(), {.Type = SourceType::Audio_AudioListener}}, "");
  capture.OutputOptions = {"-map 0 -f rawvideo -flush_packets 1"};
  // The positive counts pause during the start, after that many steps. With -1 the test waits
  // until a picture has come out.
  for (const int frames : {1, 2, 3, 5, -1}) {
    capture.StartFfmpeg();
    Step(std::max(frames, 1));
    ASSERT_TRUE(frames > 0 || Shows(capture, kAbove));
    engine().SetHidden(true);
    // No step lies between hiding and this check, so the pause itself has to finish the run.
    EXPECT_TRUE(capture.IsFinished());
    engine().SetHidden(false);
    EXPECT_FALSE(Await(capture.WaitForEnd()).succeeded());
  }
}

TEST_P(Capture, GoesOnWhenOthersAreDestroyedInMidPassOrLoseTheirTexture) {
  const CaptureSource source = TextureSource();
  auto& survivor = StartLive(source);
  auto& bereft = StartLive(TextureSource());
  ASSERT_TRUE(Shows(survivor, kAbove));
  // A texture lost in mid run is logged but does not end the capture, as the last check confirms.
  bereft.CaptureSources[0].SourceRenderTexture = nullptr;
  EXPECT_TRUE(StepUntil([&] { return log.Has("Error: SourceRenderTexture is not set."); }));

  // Nine pictures take several frames, so its first pass is under way.
  auto& crowded = AddCapture(std::vector(9, TextureSource()), "-f null -");
  crowded.StartFfmpeg();
  Step(3);
  crowded.Destroy();

  // Colours that were not shown before prove that the survivor sends new frames, and not merely
  // blocks queued before the other command went.
  for (const Rgba colour : {Rgba{1, 2, 3}, Rgba{4, 5, 6}}) {
    source.SourceRenderTexture->Set(Share(Bitmap({16, 8}, colour)));
    EXPECT_TRUE(Shows(survivor, colour));
  }
  EXPECT_TRUE(bereft.IsAlreadyStart());
}

VELMIX_FOR_EACH_FAMILY(Capture);

}  // namespace
}  // namespace velmix
