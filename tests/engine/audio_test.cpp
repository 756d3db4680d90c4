/*
 * Plays short constant or hand-written clips through the mixer and compares what filters, the
 * listener and the device receive. Time comes from the test's clock: Mix steps the engine,
 * advances the clock and waits until the mixer has caught up, so the values read afterwards belong
 * to the time just mixed. Gain sits in the chain as a probe, and its counters are atomic because
 * the test reads them while mixing may go on.
 */
#include <atomic>

#include "engine/media/audio_filter.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_device.h"

namespace velmix {
namespace {

using testing::Each;
using testing::FloatEq;

/// Counts the sample frames that pass, notes the last sample, and scales them.
class Gain final : public AudioFilter {
 public:
  explicit Gain(float factor) : factor_(factor) {}

  void OnAudioFilterRead(std::span<float> data, int channels) override {
    // Taken before the scaling, so it shows the level that reached this filter, not the one it
    // passes on.
    last = data.back();
    for (float& sample : data) sample *= factor_;
    // The span is interleaved: 2048 samples in 2 channels are 1024 frames.
    frames += static_cast<int>(data.size()) / channels;
  }

  std::atomic<int> frames = 0;
  std::atomic<float> last = 0;

 private:
  float factor_;
};

class Audio : public EngineTest {
 protected:
  AudioSource& Playing(AudioClipPtr clip) {
    auto& source = scene().AddChild("Source").Add<AudioSource>();
    source.SetClip(std::move(clip));
    source.Play();
    return source;
  }

  AudioSource& Steady(float level) {
    // Every sample is the same and the clip loops, so the level heard does not depend on the
    // position.
    AudioSource& source = Playing(MakeAudioClip({48000, 1}, std::vector<float>(100, level)));
    source.SetLoop(true);
    return source;
  }

  void Mix(double seconds) {
    Step();
    clock.Advance(seconds);
    ASSERT_TRUE(StepUntil([&] { return engine().mixer().caughtUp(); }));
  }

  RecordingDevice device;
};

TEST_F(Audio, PlaysAClipOnceAtItsOwnPitchAndThenRests) {
  host.soundDevice = &device;
  const AudioSource& source = Playing(MakeAudioClip({24000, 1}, {0.2f, 0.4f, -0.4f}));
  Mix(1);
  EXPECT_FALSE(source.isPlaying());
  ASSERT_TRUE(StepUntil([&] { return device.resting(); }));
  const std::vector<float> heard = device.samples();
  // One stereo block, after which the device rests. At half the output rate each clip sample spans
  // two frames: 0.2, then 0.3 halfway to 0.4, then 0.4, then 0 halfway to -0.4. The last sample is
  // held for its second frame, and silence follows.
  ASSERT_EQ(heard.size(), 2 * AudioMixer::kBlockFrames);
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 14),
              testing::Pointwise(testing::FloatNear(1e-6f), {0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.0f, 0.0f,
                                                             -0.4f, -0.4f, -0.4f, -0.4f, 0.0f, 0.0f}));
}

TEST_F(Audio, FiltersASourceBeforeItsVolumeAndTheMixAfterIt) {
  AudioSource& filtered = Steady(0.4f);
  filtered.SetVolume(0.5f);
  const auto& onSource = filtered.object().Add<Gain>(0.5f);
  AudioSource& other = Steady(0.2f);
  const auto& listener = scene().Add<AudioListener>();
  const auto& onMix = scene().Add<Gain>(2.0f);
  const auto output = [&] {
    Mix(0.1);
    // Mix(0.1) yields 4800 frames at 48000 a second, more than these 2048, so the window holds
    // nothing from before the latest change.
    std::vector<float> latest(2048);
    listener.GetOutputData(latest, 1);
    return latest;
  };

  // 0.4 is halved by the filter and again by the volume to 0.1; with the other source's 0.2 the
  // mix is 0.3, which the second filter doubles. Muting later leaves 0.2 x 2 = 0.4, while the
  // muted source's filter is still fed.
  EXPECT_THAT(output(), Each(FloatEq(0.6f)));
  EXPECT_FLOAT_EQ(onSource.last, 0.4f);
  EXPECT_FLOAT_EQ(onMix.last, 0.3f);
  filtered.SetMute(true);
  EXPECT_THAT(output(), Each(FloatEq(0.4f)));
  EXPECT_FLOAT_EQ(onSource.last, 0.4f);
  other.SetEnabled(false);
  EXPECT_THAT(output(), Each(0));
  other.SetEnabled(true);
  EXPECT_THAT(output(), Each(FloatEq(0.4f)));
  engine().SetHidden(true);
  EXPECT_THAT(output(), Each(0));
}

TEST_F(Audio, ServesAFilterAtOnceAndThenByTheClockWhetherOrNotAnythingPlays) {
  // This source has no clip, so nothing plays, yet the filter must be served.
  scene().Add<AudioSource>();
  const auto& filter = scene().Add<Gain>(1.0f);
  ASSERT_TRUE(StepUntil([&] { return filter.frames > 0; }));
  Mix(10);
  EXPECT_NEAR(filter.frames, 480000, AudioMixer::kBlockFrames);
}

TEST_F(Audio, LetsFiltersAndSourcesComeAndGoWhileItMixes) {
  Steady(0.1f);
  for (int i = 0; i < 200; ++i) {
    Object& object = Steady(0.1f).object();
    auto& filter = object.Add<Gain>(1.0f);
    Advance(0.05);
    filter.SetEnabled(false);
    const int frames = filter.frames;
    Advance(0.05);
    // Once SetEnabled(false) has returned, no further read may reach the filter, even one already
    // begun by the mixer.
    ASSERT_EQ(filter.frames, frames);
    // Enabled again so that Destroy meets a filter in use.
    filter.SetEnabled(true);
    object.Destroy();
  }
}

}  // namespace
}  // namespace velmix
