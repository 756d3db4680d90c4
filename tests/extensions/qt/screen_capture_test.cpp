#include "engine/media/audio_listener.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "tests/bridge/support/capture_test.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

class ScreenCapture : private OffscreenQt, public CaptureTest {
 protected:
  ScreenCapture() { host.painter = &painter; }

  QtPainter painter{folders().resources};
};

TEST_P(ScreenCapture, RecordsWhatIsSeenAndHeardUntilItIsStopped) {
  engine().screen().Resize({300, 600}, 1);
  scene().Add<RawImage>().texture = TwoColours({30, 60});
  scene().Add<AudioListener>();
  PlayTone(440);
  auto& capture = Add<FfmpegCaptureCommand>();
  capture.CaptureOptions = kLossless + Quoted(clip);
  capture.GetProgressOnScript = true;

  capture.StartFfmpeg();
  ASSERT_TRUE(StepUntil([&] { return capture.IsAlreadyStart(); }));
  const double started = realTime.Now();
  ASSERT_TRUE(StepUntil([&] { return capture.CurrentTime().count() >= 1; }));
  capture.StopFfmpeg();
  Await(capture.WaitForEnd());
  const double ran = realTime.Now() - started;

  // Picture and sound come in real time from the moment that FFmpeg reads them, soon after its start.
  const double seconds = ProbeNumber(clip, "stream=nb_frames", "v") / 30;
  EXPECT_THAT(seconds, testing::AllOf(testing::Gt(ran - 1), testing::Le(ran + 1.0 / 30)));
  EXPECT_NEAR(ProbeNumber(clip, "stream=duration", "v"), seconds, 0.001);
  EXPECT_NEAR(ProbeNumber(clip, "stream=duration", "a"), seconds, 0.25);
  ExpectTwoColours(DecodeFrames(clip).back(), {240, 480});
  EXPECT_NEAR(PitchOf(clip), 440, 10);
}

VELMIX_FOR_EACH_FAMILY(ScreenCapture);

}  // namespace
}  // namespace velmix
