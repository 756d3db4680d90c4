#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "bridge/command_back_end.h"
#include "bridge/extensions/bytes/bytes_outputs.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/extensions/player/player_back_end.h"
#include "bridge/pipes/bytes_inputs.h"
#include "engine/media/audio_source.h"
#include "tests/bridge/support/family_test.h"

namespace velmix {

/// Another family's back ends, whose captures also count all that they hand to FFmpeg: the bytes offered to
/// each pipe, whether or not the pipe took them. For one capture at a time. Main thread.
class TallyingFamily final : public ExtendedFamily {
 public:
  explicit TallyingFamily(const ExtendedFamily& family) : family_(family) {}

  std::unique_ptr<FfmpegCaptureImpBase> MakeCaptureImp(FfmpegCaptureCommand& command) const override;
  std::unique_ptr<FfmpegCommandImpBase> MakeCommandImp(FfmpegCommand& command) const override {
    return family_.MakeCommandImp(command);
  }
  std::unique_ptr<FfmpegBytesInputs> MakeBytesInputs(std::vector<std::string> options,
                                                     FfmpegCommand& command) const override {
    return family_.MakeBytesInputs(std::move(options), command);
  }
  std::unique_ptr<FfmpegBytesOutputs> MakeBytesOutputs(std::vector<std::string> options,
                                                       FfmpegCommand& command) const override {
    return family_.MakeBytesOutputs(std::move(options), command);
  }
  std::unique_ptr<FfmpegPlayerImpBase> MakePlayerImp(FfmpegPlayerCommand& command) const override {
    return family_.MakePlayerImp(command);
  }

  /// Bytes of the stream, whose index is its source's. 0 for one without a pipe yet.
  std::int64_t Handed(int streamId) const;

 private:
  const ExtendedFamily& family_;
  /// Of the latest capture, one for each pipe in the order in which they were made: that of the streams.
  mutable std::vector<std::shared_ptr<std::atomic<std::int64_t>>> handed_;
};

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
