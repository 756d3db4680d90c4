/*
 * Feeds captures from the engine's picture and sound callbacks. The camera and sound taps pass
 * what they get to the command, under the stream id they hold. The listener's counter works
 * without a command: its callback adds up sample frames, and `Read` takes off those it fetches.
 */
#include "bridge/extensions/capture/capture_taps.h"

#include <algorithm>
#include <bit>

#include "bridge/extensions/capture/capture_command.h"
#include "engine/media/audio_listener.h"

namespace velmix {

SharedBitmap FfmpegCaptureCamera::OnRenderImage(SharedBitmap picture) {
  // A tap stays after its run, and by now its number may be another source's.
  if (auto* command = CaptureCommand.get(); command && command->IsCameraOf(CaptureId, object())) {
    command->CaptureCameraRenderImage(picture, CaptureId);
  }
  return picture;
}

void FfmpegCaptureAudio::OnAudioFilterRead(std::span<float> data, int channels) {
  Capture.OnAudioFilterWriteToCaptureAudio(data, channels, StreamId);
  // Follows the hand-over, or silence would be recorded.
  if (Mute) std::ranges::fill(data, 0.0f);
}

void FfmpegCaptureAudioListener::OnAudioFilterRead(std::span<float> data, int channels) {
  ReadCount += static_cast<int>(data.size()) / channels;
}

std::vector<float> FfmpegCaptureAudioListener::Read() {
  const int available = ReadCount;
  const auto* listener = object().Get<AudioListener>();
  if (available <= 0 || !listener) return {};
  // With 1500 frames available, 1024 are read and 476 stay counted.
  const std::size_t frames = std::bit_floor(static_cast<unsigned>(available));
  // Subtracts instead of storing a value, as the callback may have added frames meanwhile.
  ReadCount -= static_cast<int>(frames);

  std::vector<float> interleaved(frames * std::max(Channels, 0));
  std::vector<float> samples(frames);
  for (int channel = 0; channel < Channels; ++channel) {
    listener->GetOutputData(samples, channel);
    for (std::size_t k = 0; k < frames; ++k) interleaved[k * Channels + channel] = samples[k];
  }
  IsStart = true;
  return interleaved;
}

}  // namespace velmix
