#pragma once

#include <atomic>
#include <vector>

#include "engine/media/audio_filter.h"
#include "engine/render/camera.h"

// The components through which a capture sees what a camera films and hears what is played.

namespace velmix {

class FfmpegCaptureCommand;

/// Shows each picture of the camera on its object to the command, and passes it on unchanged.
class FfmpegCaptureCamera final : public CameraEffect {
 public:
  SharedBitmap OnRenderImage(SharedBitmap picture) override;

  Handle<FfmpegCaptureCommand> CaptureCommand;
  int CaptureId = -1;
};

/// Hands the sound of its object to the command, which must destroy the tap before it goes itself.
class FfmpegCaptureAudio final : public AudioFilter {
 public:
  FfmpegCaptureAudio(FfmpegCaptureCommand& capture, int streamId, bool mute)
      : Capture(capture), StreamId(streamId), Mute(mute) {}

  void OnAudioFilterRead(std::span<float> data, int channels) override;

  FfmpegCaptureCommand& Capture;
  const int StreamId;
  /// Silences the sound once it has been taken.
  const bool Mute;
};

/// Counts what the listener on its object hears, for a caller that polls the samples.
class FfmpegCaptureAudioListener final : public AudioFilter {
 public:
  FfmpegCaptureAudioListener() { onListener = true; }

  void OnAudioFilterRead(std::span<float> data, int channels) override;

  /// The latest sample frames of `Channels` channels, interleaved: the largest power of two of them that
  /// `ReadCount` covers, which falls by that many.
  std::vector<float> Read();

  int StreamId = 0;
  int Channels = 0;
  /// Sample frames heard and not yet read.
  std::atomic<int> ReadCount = 0;
  /// Something has been read.
  bool IsStart = false;
};

}  // namespace velmix
