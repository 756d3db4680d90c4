#include "bridge/extensions/capture/capture_command.h"

#include "bridge/extensions/capture/capture_back_end.h"
#include "bridge/extensions/capture/capture_taps.h"
#include "engine/engine.h"

namespace velmix {
namespace {

/// How long FFmpeg may take to end by itself once it has stopped reading.
constexpr double kEndingSeconds = 3;

}  // namespace

FfmpegCaptureCommand::FfmpegCaptureCommand(const ExtendedFamily& family)
    : FfmpegCommand(family), extendedFamily_(family) {}

FfmpegCaptureCommand::~FfmpegCaptureCommand() = default;

void FfmpegCaptureCommand::Build() { captureRoutine_ = StartRoutine(Capture()); }

void FfmpegCaptureCommand::FrameStep() {
  FfmpegCommand::FrameStep();
  if (!captureImp_ || !captureImp_->IsEnd()) return;
  // FFmpeg closes its inputs just before it exits. A stop in that moment would hide its code and its reason.
  if (!pipesFailedAt_) pipesFailedAt_ = engine().time();
  if (HasEnded() || engine().time() >= *pipesFailedAt_ + kEndingSeconds) StopFfmpeg();
}

void FfmpegCaptureCommand::OnRunEnded() {
  if (captureImp_) captureImp_->End();
}

void FfmpegCaptureCommand::OnPause(bool paused) {
  if (paused) StopFfmpegMain();
}

void FfmpegCaptureCommand::Clean() {
  // The taps go first: until then the audio thread uses the back end.
  for (const auto& handle : std::exchange(captureAudios_, {})) {
    if (auto* tap = handle.get()) tap->Destroy();
  }
  captureRoutine_.Stop();
  for (auto& [id, stream] : videoStreams_) stream.readBack.Stop();
  videoStreams_.clear();
  if (captureImp_) captureImp_->End();
  captureImp_.reset();
  captureAudioEnabled_ = false;
  pipesFailedAt_.reset();
}

void FfmpegCaptureCommand::OnAudioFilterWriteToCaptureAudio(std::span<const float> data, int channels,
                                                            int streamId) {
  audioChannels_.at(streamId) = channels;
  if (captureAudioEnabled_) {
    captureImp_->AddSamples(streamId, data);
  } else {
    captureImp_->AddSamples(streamId, std::vector<float>(data.size()));
  }
}

}  // namespace velmix
