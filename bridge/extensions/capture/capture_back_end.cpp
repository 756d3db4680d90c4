#include "bridge/extensions/capture/capture_back_end.h"

#include <algorithm>
#include <bit>

#include "bridge/extensions/capture/capture_command.h"
#include "engine/engine.h"

namespace velmix {
namespace {

int FirstAudioStream(const std::vector<CaptureSource>& sources) {
  const auto found = std::ranges::find(sources, false, &CaptureSource::isVideo);
  return found == sources.end() ? -1 : static_cast<int>(found - sources.begin());
}

std::vector<float> FrameRates(const std::vector<CaptureSource>& sources) {
  std::vector<float> rates;
  for (const CaptureSource& source : sources) rates.push_back(source.isVideo() ? source.FrameRate : 0);
  return rates;
}

}  // namespace

FfmpegCaptureImpBase::FfmpegCaptureImpBase(FfmpegCaptureCommand& command)
    : AudioStreamId(FirstAudioStream(command.CaptureSources)),
      CaptureCommand(command),
      frameRates_(FrameRates(command.CaptureSources)),
      clock_(command.engine().clock()),
      audioSampleRate_(command.engine().audioFormat().sampleRate) {}

Result<std::unique_ptr<NamedPipe>> FfmpegCaptureImpBase::GenerateCaptureFileName() {
  return Error{"This capture back end makes no pipes"};
}

Result<std::unique_ptr<NamedPipe>> FfmpegCaptureImpBase::GenerateCaptureFileNameVideo(int, int) {
  return GenerateCaptureFileName();
}

Result<std::unique_ptr<NamedPipe>> FfmpegCaptureImpBase::GenerateCaptureFileNameAudio(int, int) {
  return GenerateCaptureFileName();
}

void FfmpegCaptureImpBase::WriteVideo(int streamId, std::unique_ptr<NamedPipe> pipe) {
  workers_.StartWriter(std::move(pipe),
                       [this, streamId](Pipe& writer) { return StreamWriteVideo(writer, streamId); });
}

void FfmpegCaptureImpBase::WriteAudio(int streamId, std::unique_ptr<NamedPipe> pipe) {
  workers_.StartWriter(std::move(pipe),
                       [this, streamId](Pipe& writer) { return StreamWriteAudio(writer, streamId); });
}

void FfmpegCaptureImpBase::SetFrame(int streamId, SharedBitmap frame) {
  {
    std::lock_guard lock(buffersMutex_);
    videoBuffers_[streamId].swap(frame);
  }
  workers_.Notify();
}

void FfmpegCaptureImpBase::AddSamples(int streamId, std::span<const float> samples) {
  {
    std::lock_guard lock(buffersMutex_);
    std::vector<float>& list = audioBuffers_[streamId];
    list.insert(list.end(), samples.begin(), samples.end());
  }
  workers_.Notify();
}

/// The pictures begin when FFmpeg has started. Sound from before that would lag behind them for good.
void FfmpegCaptureImpBase::NoteOpened() {
  std::lock_guard lock(buffersMutex_);
  if (!std::exchange(anyPipeOpened_, true) && DefaultFrameRate() > 0) audioBuffers_.clear();
}

Result<> FfmpegCaptureImpBase::StreamWriteVideo(Pipe& writer, int streamId) {
  NoteOpened();
  const double start = clock_.Now();
  SharedBitmap frame;
  const auto takeFrame = [&] {
    std::lock_guard lock(buffersMutex_);
    frame = videoBuffers_[streamId];
    return frame != nullptr;
  };
  // Each frame's time is counted from the start, so a writer that has fallen behind catches up.
  for (std::int64_t written = 1; workers_.WaitUntil(takeFrame); ++written) {
    if (auto outcome = writer.Write(frame->bytes()); !outcome) return outcome;
    SleepUntil(start + static_cast<double>(written) / FrameRateOf(streamId));
  }
  return {};
}

/// The engine's clock may be moved by hand, so the wait is measured on it again after each sleep.
void FfmpegCaptureImpBase::SleepUntil(double time) {
  using Steady = std::chrono::steady_clock;
  for (double early = time - clock_.Now(); early > 0; early = time - clock_.Now()) {
    const auto wake = Steady::now() + std::chrono::duration_cast<Steady::duration>(TimeSpan(early));
    if (!workers_.SleepUntil(wake)) return;
  }
}

Result<> FfmpegCaptureImpBase::StreamWriteAudio(Pipe& writer, int streamId) {
  static_assert(std::endian::native == std::endian::little, "the pipe carries f32le");
  NoteOpened();
  // Taken out before they are written, so that the audio thread never waits for the pipe.
  std::vector<float> samples;
  const auto takeSamples = [&] {
    std::lock_guard lock(buffersMutex_);
    samples.swap(audioBuffers_[streamId]);
    return !samples.empty();
  };
  for (; workers_.WaitUntil(takeSamples); samples.clear()) {
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                         samples.size() * sizeof(float));
    if (auto outcome = writer.Write(bytes); !outcome) return outcome;
  }
  return {};
}

float FfmpegCaptureImpBase::DefaultFrameRate() const {
  const auto found = std::ranges::find_if(frameRates_, [](float rate) { return rate > 0; });
  return found == frameRates_.end() ? 0 : *found;
}

float FfmpegCaptureImpBase::FrameRateOf(int streamId) const {
  return streamId >= 0 && streamId < std::ssize(frameRates_) ? frameRates_[streamId] : 0;
}

void FfmpegCaptureImpBase::AddVideoTotalFrames(int streamId, std::int64_t frames) {
  std::lock_guard lock(countsMutex_);
  videoTotalFrames_[streamId] += frames;
}

void FfmpegCaptureImpBase::AddAudioTotalSamples(int streamId, std::int64_t samples) {
  std::lock_guard lock(countsMutex_);
  if (streamId == AudioStreamId) audioTotalSamples_ += samples;
}

std::int64_t FfmpegCaptureImpBase::AudioTotalSamples() const {
  std::lock_guard lock(countsMutex_);
  return audioTotalSamples_;
}

double FfmpegCaptureImpBase::AudioTime() const {
  return AudioChannels > 0 ? static_cast<double>(audioTotalSamples_) / audioSampleRate_ / AudioChannels : 0;
}

double FfmpegCaptureImpBase::VideoTime(int streamId) const {
  const auto found = videoTotalFrames_.find(streamId);
  const float rate = FrameRateOf(streamId);
  return found != videoTotalFrames_.end() && rate > 0 ? static_cast<double>(found->second) / rate : 0;
}

double FfmpegCaptureImpBase::VideoSyncWaitTime(int streamId) {
  if (AudioStreamId < 0) return 0;
  std::lock_guard lock(countsMutex_);
  const double lead = VideoTime(streamId) - AudioTime();

  const auto isLong = [this](const auto& count) { return VideoTime(count.first) > 2 * DELETE_TIME; };
  if (AudioTime() > 2 * DELETE_TIME && std::ranges::all_of(videoTotalFrames_, isLong)) {
    audioTotalSamples_ -= static_cast<std::int64_t>(DELETE_TIME) * audioSampleRate_ * AudioChannels;
    for (auto& [id, frames] : videoTotalFrames_)
      frames -= static_cast<std::int64_t>(FrameRateOf(id) * DELETE_TIME);
  }
  return lead;
}

void FfmpegCaptureImpBase::ResetVideoTime(int streamId) {
  std::lock_guard lock(countsMutex_);
  videoTotalFrames_[streamId] = static_cast<std::int64_t>(AudioTime() * FrameRateOf(streamId));
}

}  // namespace velmix
