#pragma once

#include <map>
#include <span>
#include <vector>

#include "bridge/extensions/capture/capture_source.h"
#include "bridge/pipes/pipe_workers.h"

namespace velmix {

class Clock;
class FfmpegCaptureCommand;

/// Moves what one run captures into FFmpeg, with a pipe and a writer thread for each source. A stream's id is
/// its source's index. A kind only says how a pipe is made. Main thread only, unless a member says otherwise.
///
/// A video stream gets its frame rate on the engine's clock, whatever rate it is captured at: only the latest
/// frame is kept, so a frame may be written several times or never. Samples are written as they arrive.
class FfmpegCaptureImpBase {
 public:
  explicit FfmpegCaptureImpBase(FfmpegCaptureCommand& command);
  virtual ~FfmpegCaptureImpBase() = default;

  /// Each makes a pipe of a new name, for us to write. They are called in the order of the streams. A kind
  /// overrides the first, or the other two if its pipes depend on what they carry.
  virtual Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileName();
  virtual Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileNameVideo(int width, int height);
  virtual Result<std::unique_ptr<NamedPipe>> GenerateCaptureFileNameAudio(int sampleRate, int channels);

  /// Whether the kind's own devices keep the screen bottom row first. The engine reads every picture back top
  /// row first, so frames are upright with either answer.
  virtual bool Reverse() const = 0;

  /// Each starts the stream's writer.
  void WriteVideo(int streamId, std::unique_ptr<NamedPipe> pipe);
  void WriteAudio(int streamId, std::unique_ptr<NamedPipe> pipe);

  /// What the writers write. Neither waits for a pipe. Any thread.
  void SetFrame(int streamId, SharedBitmap frame);
  void AddSamples(int streamId, std::span<const float> samples);

  /// The writers have ended or are ending: by `End`, or because FFmpeg stopped reading an input.
  bool IsEnd() const { return workers_.stopping(); }
  /// Ends the writers at once and removes the pipes.
  void End() { workers_.Stop(); }

  /// Of the first video source. 0 without one.
  float DefaultFrameRate() const;

  /// Counts for keeping a video stream in step with the first audio stream. Any thread.
  void AddVideoTotalFrames(int streamId, std::int64_t frames);
  void AddAudioTotalSamples(int streamId, std::int64_t samples);
  std::int64_t AudioTotalSamples() const;
  /// Seconds by which the video stream is ahead. 0 without an audio stream.
  double VideoSyncWaitTime(int streamId);
  /// Moves the video stream's count to where the audio stream is.
  void ResetVideoTime(int streamId);

  /// Seconds that are taken off all the counts once they have passed twice that.
  static constexpr float DELETE_TIME = 10;
  /// -1 without an audio source.
  const int AudioStreamId;
  std::atomic<int> AudioChannels = 0;

 protected:
  FfmpegCaptureCommand& CaptureCommand;

 private:
  Result<> StreamWriteVideo(Pipe& writer, int streamId);
  Result<> StreamWriteAudio(Pipe& writer, int streamId);
  void NoteOpened();
  /// Until the engine's clock reaches the time, in seconds, or the writers end.
  void SleepUntil(double time);
  float FrameRateOf(int streamId) const;
  double AudioTime() const;
  double VideoTime(int streamId) const;

  /// For each source. 0 for sound.
  const std::vector<float> frameRates_;
  const Clock& clock_;
  const int audioSampleRate_;

  std::mutex buffersMutex_;
  std::map<int, SharedBitmap> videoBuffers_;
  std::map<int, std::vector<float>> audioBuffers_;
  bool anyPipeOpened_ = false;

  mutable std::mutex countsMutex_;
  std::map<int, std::int64_t> videoTotalFrames_;
  std::int64_t audioTotalSamples_ = 0;

  PipeWorkers workers_;
};

}  // namespace velmix
