// What a capture writes, into pipes that the test holds the other end of. FFmpeg is never started.

#include "bridge/extensions/capture/capture_back_end.h"

#include <condition_variable>

#include "bridge/command_back_end.h"
#include "bridge/extensions/bytes/bytes_outputs.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/extensions/capture/capture_taps.h"
#include "bridge/extensions/player/player_back_end.h"
#include "bridge/pipes/bytes_inputs.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using SourceType = CaptureSource::SourceType;

/// Each write stays under way, as to a reader that has stalled, unless it is `flowing`.
struct Wire {
  std::mutex mutex;
  std::condition_variable changed;
  bool flowing = true;
  bool released = false;
  Bytes bytes;

  // Locked, because writes append to the bytes on another thread.
  std::size_t size() {
    std::lock_guard lock(mutex);
    return bytes.size();
  }
};

class WirePipe final : public NamedPipe {
 public:
  explicit WirePipe(Wire& wire) : wire_(wire) {}

  const std::string& path() const override { return path_; }
  Result<> Open() override { return {}; }
  void Close() override {}
  Result<std::size_t> Read(std::span<std::uint8_t>) override { return Error{"not for reading"}; }

  Result<> Write(ByteView bytes) override {
    std::unique_lock lock(wire_.mutex);
    // The bytes are stored before the wait, so a test can see from the size that a write is under
    // way.
    wire_.bytes.insert(wire_.bytes.end(), bytes.begin(), bytes.end());
    wire_.changed.wait(lock, [this] { return wire_.flowing || wire_.released; });
    return {};
  }

  void Release() override {
    std::lock_guard lock(wire_.mutex);
    // Stays set, so later writes don't wait either. Setting it under the lock keeps a write from
    // missing the wake-up between its check and its wait.
    wire_.released = true;
    wire_.changed.notify_all();
  }

 private:
  Wire& wire_;
  std::string path_ = "wire";
};

class WiredCapture final : public FfmpegCaptureImpBase {
 public:
  // `wires` must have one element for each pipe that the capture opens.
  WiredCapture(FfmpegCaptureCommand& command, Wire* wires) : FfmpegCaptureImpBase(command), next_(wires) {}

  bool Reverse() const override { return false; }
  Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileName() override {
    // Hands out the wires in the order of the calls, so the first source writes to `wires[0]` and
    // the second to `wires[1]`.
    return std::unique_ptr<NamedPipe>(std::make_unique<WirePipe>(*next_++));
  }

 private:
  Wire* next_;
};

// Claims to be running without starting a process, so that the capture goes on writing as if
// FFmpeg were reading.
class IdleBackEnd final : public FfmpegCommandImpBase {
 public:
  using FfmpegCommandImpBase::FfmpegCommandImpBase;

  bool IsRunning() const override { return true; }
  std::optional<std::string> StdErrLine(std::deque<std::string>&) override { return std::nullopt; }
  Task<Result<>> StartFfmpegCoroutine(std::string) override { co_return Result<>(); }
  void StopFfmpeg() override {}
};

// Is both the fixture and the family that the capture gets its back ends from, which is how the
// wires come to stand in for real pipes. By default it captures a picture of one pixel at 50
// frames a second and the sound of the listener, to which a looping source plays.
class CaptureBackEnd : public EngineTest, public ExtendedFamily {
 protected:
  CaptureBackEnd() {
    scene().Add<AudioListener>();
    capture.CaptureSources = {{.Type = SourceType::Video_RenderTexture,
                               .FrameRate = 50,
                               .SourceRenderTexture = MakeRenderTarget({1, 1})},
                              {.Type = SourceType::Audio_AudioListener}};
    auto& source = scene().AddChild("Sound").Add<AudioSource>();
    // A constant level, so that a single sample tells sound (0.25) from silence (0).
    source.SetClip(MakeAudioClip({}, std::vector<float>(48000, 0.25f)));
    source.SetLoop(true);
    source.playOnAwake = true;
  }

  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override {
    return std::make_unique<IdleBackEnd>(command);
  }
  std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const override {
    return std::make_unique<WiredCapture>(command, wires);
  }
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand&) const override { return nullptr; }
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string>,
                                                     FfmpegCommand&) const override {
    return nullptr;
  }
  std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string>,
                                                       FfmpegCommand&) const override {
    return nullptr;
  }

  // Moves the clock on and steps until the mixer has produced the sound up to then; false means
  // that it didn't get there.
  [[nodiscard]] bool Play(double seconds) {
    clock.Advance(seconds);
    return StepUntil([this] { return engine().mixer().caughtUp(); });
  }

  // Index 0 gets the picture and 1 the sound, after the order of `CaptureSources`. Mutable,
  // because the const `MakeCaptureImp` passes them on for writing.
  mutable Wire wires[2];
  FfmpegCaptureCommand& capture = scene().Add<FfmpegCaptureCommand>(*this);
};

TEST_F(CaptureBackEnd, RepeatsTheLatestFrameAtTheSourcesRateAndCatchesUp) {
  const auto frames = [&] { return wires[0].size() / sizeof(Rgba); };  // of 1 x 1
  // The writer starts at 0 on the engine's clock, which moves only by hand. Its frame k is due (k - 1) / 50 s
  // later, and the last step leaves it a hundred frames behind.
  for (const auto& [seconds, written] : {std::pair{0.0, 1u}, {0.07, 4u}, {0.5, 26u}, {2.51, 126u}}) {
    // The table holds points in time, while the clock takes a difference.
    clock.Advance(seconds - clock.Now());
    ASSERT_TRUE(StepUntil([&] { return frames() >= written; })) << seconds;
    // The wait above ends at the count that is due; this also catches frames beyond it. At 0.07 s,
    // 3.5 frame times have passed, so frames 1 to 4 are due.
    EXPECT_EQ(frames(), written) << seconds;
  }
}

TEST_F(CaptureBackEnd, AStalledPipeHoldsUpNeitherTheAudioThreadNorTheStop) {
  // Set before the first step, while no writer is running yet.
  wires[0].flowing = wires[1].flowing = false;
  ASSERT_TRUE(StepUntil([&] { return capture.IsAlreadyStart() && wires[0].size() > 0; }));
  ASSERT_TRUE(Play(0.1));
  ASSERT_TRUE(StepUntil([&] { return wires[1].size() > 0; }));
  // By now a write of sound is stuck, so the mixer can catch up only if it doesn't wait for the
  // pipe.
  EXPECT_TRUE(Play(0.1));
  capture.StopFfmpeg();
  Step();
  // One step is enough to finish, although neither write could end by itself: they have to be
  // released for it.
  EXPECT_TRUE(capture.IsFinished());
}

TEST_F(CaptureBackEnd, SoundIsSilenceUntilThereIsAPicture) {
  auto& camera = scene().Add<Camera>();
  camera.subject = scene().AddChild("Nothing");
  camera.target = MakeRenderTarget({1, 1});
  capture.CaptureSources = {{.Type = SourceType::Video_Camera, .Height = 1, .SourceCamera = camera},
                            {.Type = SourceType::Audio_AudioListener}};
  capture.ExecuteOnStart = false;
  capture.StartFfmpeg();
  // The tap is disabled in the frame that makes it, before the camera renders.
  scene().Add<Component>().StartRoutine([](Object& object) -> Routine {
    // The object comes as a parameter, which the coroutine's frame keeps. A capture would live in
    // the lambda, which is gone once the statement ends.
    co_await Until([&] { return object.Get<FfmpegCaptureCamera>() != nullptr; });
    object.Get<FfmpegCaptureCamera>()->SetEnabled(false);
  }(scene()));
  ASSERT_TRUE(StepUntil([&] { return capture.IsAlreadyStart(); }));

  const auto lastSample = [&] {
    std::lock_guard lock(wires[1].mutex);
    // Steps back one float from the end of the bytes. An empty wire gives -1, which can't be taken
    // for silence.
    return wires[1].bytes.empty() ? -1 : reinterpret_cast<const float*>(&wires[1].bytes.back() + 1)[-1];
  };
  ASSERT_TRUE(StepUntil([&] { return Play(0.05) && wires[1].size() > 48000; }));
  // Plenty of sound has been written by now, yet it is still silence, because the disabled tap has
  // given no picture.
  EXPECT_EQ(lastSample(), 0);
  scene().Get<FfmpegCaptureCamera>()->SetEnabled(true);
  EXPECT_TRUE(StepUntil([&] { return Play(0.05) && lastSample() == 0.25f; }));
}

TEST_F(CaptureBackEnd, TheListenerTapGivesPowersOfTwoInterleaved) {
  capture.ExecuteOnStart = false;
  auto& tap = scene().Add<FfmpegCaptureAudioListener>();
  tap.Channels = 3;  // one more than there are
  // Nothing has been heard before the first step.
  EXPECT_THAT(tap.Read(), testing::IsEmpty());
  Step();
  ASSERT_TRUE(Play(0.1));
  const int heard = tap.ReadCount;
  const std::vector<float> samples = tap.Read();
  // Of what was heard, the largest power of two is taken, here 4096 for each of the 3 channels.
  // The rest stays for the next read.
  ASSERT_EQ(samples.size(), 4096u * 3);
  EXPECT_EQ(tap.ReadCount, heard - 4096);
  // One sample of each channel: the two that exist, then silence for the third.
  EXPECT_THAT(std::vector(samples.end() - 3, samples.end()), testing::ElementsAre(0.25f, 0.25f, 0));
}

TEST_F(CaptureBackEnd, TellsHowFarThePictureLeadsAlsoAfterItsCountsAreCutBack) {
  WiredCapture counts(capture, wires);
  counts.AudioChannels = 2;
  // 22 s of picture at 50 frames a second, against 21 s of sound at 2 * 48000 samples a second:
  // the picture leads by 1 s.
  counts.AddVideoTotalFrames(0, 22 * 50);
  counts.AddAudioTotalSamples(0, 999);  // not the audio stream
  counts.AddAudioTotalSamples(1, 21 * 96000);
  EXPECT_EQ(counts.VideoSyncWaitTime(0), 1);
  // Ten seconds have been taken off the sound, 21 to 11. The next line shows that the picture was
  // cut by as much, since the lead is still 1 s.
  EXPECT_EQ(counts.AudioTotalSamples(), 11 * 96000);
  EXPECT_EQ(counts.VideoSyncWaitTime(0), 1);
  counts.ResetVideoTime(0);
  EXPECT_EQ(counts.VideoSyncWaitTime(0), 0);
}

TEST(CaptureSource, AMissingSideFollowsInProportion) {
  constexpr Size kScreen{1080, 2400};
  // By default the height is 480, and the width follows from the screen: 480 * 1080 / 2400 = 216.
  EXPECT_EQ(CaptureSource{}.FrameSize(kScreen), (Size{216, 480}));
  // 1280 * 2400 / 1080 is about 2844.4, which becomes 2844. A side of 0 or less counts as missing;
  // with both missing, the next case gives the screen's own size.
  EXPECT_EQ((CaptureSource{.Width = 1280, .Height = -1}.FrameSize(kScreen)), (Size{1280, 2844}));
  EXPECT_EQ((CaptureSource{.Width = 0, .Height = 0}.FrameSize(kScreen)), kScreen);
  EXPECT_EQ((CaptureSource{.Width = 7, .Height = 5}.FrameSize(kScreen)), (Size{7, 5}));
}

}  // namespace
}  // namespace velmix
