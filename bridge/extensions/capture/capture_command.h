#pragma once

#include <atomic>
#include <map>
#include <span>

#include "bridge/extensions/capture/capture_source.h"
#include "bridge/extensions/extended_family.h"
#include "bridge/ffmpeg_command.h"
#include "engine/render/graphics_device.h"

namespace velmix {

class FfmpegCaptureAudio;

/// Records what the app shows and plays, in real time, from its start to its stop. Each source is one raw
/// input of FFmpeg. The run stops itself when FFmpeg ends or the app is paused.
///
///     capture.CaptureOptions = "-c:v libopenh264 " + Quoted(path);
///     capture.StartFfmpeg();
///     co_await Seconds(5);
///     capture.StopFfmpeg();
///     co_await capture.WaitForEnd();  // the file is closed
///
/// A source whose camera, texture, audio source or listener is missing or at rest fails the start.
class FfmpegCaptureCommand : public FfmpegCommand {
 public:
  using CaptureSource = velmix::CaptureSource;
  using SourceType = CaptureSource::SourceType;

  /// All capture commands together take no more pictures than this before one waits for the next frame.
  static constexpr int CAPTURE_VIDEO_LIMIT_PER_FRAME = 2;

  explicit FfmpegCaptureCommand(const ExtendedFamily& family);
  ~FfmpegCaptureCommand() override;

  /// For the camera taps.
  bool IsCameraOf(int captureId, const Object& cameraObject) const;
  void CaptureCameraRenderImage(const SharedBitmap& srcTexture, int captureId);
  /// For the audio taps. Audio thread.
  void OnAudioFilterWriteToCaptureAudio(std::span<const float> data, int channels, int streamId);

  std::vector<CaptureSource> CaptureSources = {{.Type = SourceType::Video_GameView},
                                               {.Type = SourceType::Audio_AudioListener}};
  /// What follows the inputs: codecs and outputs.
  std::string CaptureOptions;

 protected:
  void Build() override;
  void Clean() override;
  void FrameStep() override;
  void OnRunEnded() override;
  void OnPause(bool paused) override;

  /// What follows `CaptureOptions` in the command text.
  virtual Result<std::string> ByteStart() { return std::string(); }

 private:
  static constexpr std::string_view kNoRenderTexture = "Error: SourceRenderTexture is not set.";

  struct VideoStream {
    Size size;
    PixelFormat format = PixelFormat::kRgba32;
    /// On the engine's clock.
    std::optional<double> nextCaptureTime;
    /// A camera's picture that waits for the end of the frame.
    SharedBitmap filmed;
    RoutineHandle readBack;
  };

  // capture_set_up.cpp
  Routine Capture();
  Result<std::string> SetUpVideo(int streamId);
  Task<Result<std::string>> SetUpAudio(int streamId);
  Result<Size> FrameSizeOf(const CaptureSource& source) const;
  Result<Object*> SoundingObjectOf(const CaptureSource& source) const;
  PixelFormat ReadBackFormatOf(const CaptureSource& source) const;
  Result<std::string> writeVideo(int streamId, int width, int height);
  Result<std::string> writeAudio(int streamId, int sampleRate, int channels);

  // capture_passes.cpp
  Routine RunPasses();
  Task<bool> RunPass();
  bool IsPassDriven(int streamId) const;
  bool IsDue(const VideoStream& stream) const;
  double SecondsToNextPass() const;
  void ReadBackFrame(int streamId, SharedBitmap picture);
  Routine AwaitReadBack(int streamId, Future<SharedBitmap> frame);
  void Deliver(int streamId, SharedBitmap frame);

  const ExtendedFamily& extendedFamily_;
  std::unique_ptr<FfmpegCaptureImpBase> captureImp_;
  RoutineHandle captureRoutine_;
  std::map<int, VideoStream> videoStreams_;
  std::vector<Handle<FfmpegCaptureAudio>> captureAudios_;
  /// For each source: 0 until its tap has delivered. Resized only while there is no tap.
  std::vector<std::atomic<int>> audioChannels_;
  /// Sound is recorded as silence until there is a picture to go with it.
  std::atomic<bool> captureAudioEnabled_ = false;
  /// When the pipes were first seen to have failed, on the engine's clock.
  std::optional<double> pipesFailedAt_;
};

}  // namespace velmix
