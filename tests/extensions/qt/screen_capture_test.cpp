/*
 * Records a drawn picture and a tone through a real FFmpeg run, then measures the file. The
 * capture command goes through a tallying wrapper around the family, whose byte counts give an
 * upper limit for what the file may hold. The time FFmpeg reported before the stop gives the lower
 * limit. Decoding the clip then checks the colours and the pitch.
 */
#include "engine/media/audio_listener.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "tests/bridge/support/capture_test.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

// OffscreenQt comes first among the bases because bases are built in order, so it is there before
// CaptureTest and the painter.
class ScreenCapture : private OffscreenQt, public CaptureTest {
 protected:
  ScreenCapture() { host.painter = &painter; }

  QtPainter painter{folders().resources};
  TallyingFamily tallied{family()};
};

TEST_P(ScreenCapture, RecordsWhatIsSeenAndHeardUntilItIsStopped) {
  engine().screen().Resize({300, 600}, 1);
  scene().Add<RawImage>().texture = TwoColours({30, 60});
  scene().Add<AudioListener>();
  PlayTone(440);
  auto& capture = Add<FfmpegCaptureCommand>(&tallied);
  capture.CaptureOptions = kLossless + Quoted(clip);
  capture.GetProgressOnScript = true;

  capture.StartFfmpeg();
  ASSERT_TRUE(StepUntil([&] { return capture.CurrentTime().count() >= 1; }));
  const double told = capture.CurrentTime().count();
  capture.StopFfmpeg();
  // The file can be probed only after the run has ended and FFmpeg has finished writing it.
  Await(capture.WaitForEnd());

  // The file keeps all that FFmpeg said it had recorded when it was stopped, and holds nothing that the
  // capture did not hand it. Its picture and its sound last alike.
  const Size size{240, 480};
  const AudioFormat sound = engine().audioFormat();
  const double frames = ProbeNumber(clip, "stream=nb_frames", "v");
  const double seconds = frames / 30;
  EXPECT_GE(seconds, told);
  // A frame handed over is 240 * 480 * 4 = 460800 bytes, so the tally divided by that counts
  // pictures.
  EXPECT_LE(frames, static_cast<double>(tallied.Handed(0) / (size.width * size.height * 4)));
  EXPECT_NEAR(ProbeNumber(clip, "stream=duration", "v"), seconds, 0.001);
  const auto heard = static_cast<double>(DecodeSamples(clip, sound.sampleRate).size());
  EXPECT_LE(heard, static_cast<double>(tallied.Handed(1) / (4 * sound.channels)));
  EXPECT_NEAR(heard / sound.sampleRate, seconds, 0.25);

  for (const Bitmap& frame : DecodeFrames(clip)) {
    ExpectTwoColours(frame, size);
    // Stops at the first wrong frame, or one fault would be reported for each frame that follows.
    if (HasFailure()) break;
  }
  EXPECT_NEAR(PitchOf(clip), 440, 10);
}

VELMIX_FOR_EACH_FAMILY(ScreenCapture);

}  // namespace
}  // namespace velmix
