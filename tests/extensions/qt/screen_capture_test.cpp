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

  const double begun = realTime.Now();
  capture.StartFfmpeg();
  ASSERT_TRUE(StepUntil([&] { return capture.CurrentTime().count() >= 1; }));
  capture.StopFfmpeg();
  Await(capture.WaitForEnd());
  const double elapsed = realTime.Now() - begun;

  EXPECT_EQ(ProbeNumber(clip, "stream=r_frame_rate", "v"), 30);
  for (const char* stream : {"v", "a"}) {
    EXPECT_THAT(ProbeNumber(clip, "stream=duration", stream),
                testing::AllOf(testing::Gt(0.5), testing::Lt(elapsed)));
  }
  ExpectTwoColours(DecodeFrames(clip).back(), {240, 480});
  EXPECT_NEAR(PitchOf(clip), 440, 10);
}

VELMIX_FOR_EACH_FAMILY(ScreenCapture);

}  // namespace
}  // namespace velmix
