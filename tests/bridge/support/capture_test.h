#pragma once

#include "bridge/extensions/capture/capture_command.h"
#include "engine/media/audio_source.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {

/// For captures, which run in real time: the engine has the system's clock.
class CaptureTest : public FamilyTest {
 protected:
  using SourceType = CaptureSource::SourceType;

  static constexpr Rgba kAbove{250, 120, 10, 255};
  static constexpr Rgba kBelow{20, 60, 200, 255};
  static constexpr const char* kLossless = "-y -c:v png -c:a pcm_f32le ";

  CaptureTest() { host.clock = &realTime; }

  /// A picture with one colour above its middle and another below.
  static TexturePtr TwoColours(Size size);
  static void ExpectTwoColours(const Bitmap& frame, Size size);

  /// A source on an object of its own, which plays the tone at half of full scale without end.
  AudioSource& PlayTone(int hertz);
  /// Of the file's sound, from where it begins. 0 if it is silent.
  static double PitchOf(const std::string& path);

  SystemClock realTime;
  const std::string clip = temp / "capture.mov";
};

}  // namespace velmix
