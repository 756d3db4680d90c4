#pragma once

#include <span>

#include "bridge/extensions/extended_family.h"
#include "bridge/extensions/player/ffmpeg_path.h"
#include "bridge/extensions/player/player_video_texture.h"
#include "bridge/extensions/player/probe_text.h"
#include "bridge/ffmpeg_command.h"

namespace velmix {

class AudioSource;

/// Plays a media file: FFmpeg decodes each stream into a pipe, and the player draws the frames into textures
/// and hands the samples to audio sources. Times are seconds.
///
///     auto& player = object.Add<FfmpegPlayerCommand>(family);
///     player.InputPath = path;
///     player.VideoTextures = {object.Add<FfmpegPlayerVideoTexture>()};
///     player.AudioSources = {source};
///
/// A stop is a pause: the next start goes on from `Time`. Four frames before the end, or when a run that has
/// ended leaves nothing to play, it stops by itself and rewinds. `WaitForEnd` tells of FFmpeg, which ends
/// earlier.
class FfmpegPlayerCommand : public FfmpegCommand {
 public:
  using FfmpegStream = velmix::FfmpegStream;

  explicit FfmpegPlayerCommand(const ExtendedFamily& family);
  ~FfmpegPlayerCommand() override;

  /// FFmpeg's options before and after the input. `Options` plays no part.
  std::string InputOptions;
  std::string PlayerOptions;
  FfmpegPath::DefaultPath DefaultPath = FfmpegPath::DefaultPath::NONE;
  std::string InputPath;
  /// Each start probes the input and replaces `Streams`.
  bool AutoStreamSettings = true;
  std::vector<FfmpegStream> Streams = {
      {.Width = 640, .Height = 480},
      {.CodecType = FfmpegStream::Type::AUDIO, .Channels = 2, .SampleRate = 48000}};
  /// Stands in for a rate that was not probed, and measures the margin at the end.
  float FrameRate = 30;
  /// One for each stream of its kind, in order. Further streams are left out. A render target keeps its size.
  std::vector<Handle<FfmpegPlayerVideoTexture>> VideoTextures;
  /// Heard if they are set to `playOnAwake`.
  std::vector<Handle<AudioSource>> AudioSources;
  /// Frames are read no faster than they play.
  bool SyncFrameRate = true;
  /// How long picture and sound are held back. If negative, frames are drawn as they come.
  float BufferTime = 0;
  /// As probed.
  int Frames = 0;
  /// A frame is drawn only by `WriteNextTexture`, and the next is not read before that.
  bool StopPerFrame = false;

  /// Two frames less than was probed. Not above 0 if it is not known.
  float Duration() const { return duration_ - EndMargin(); }
  void SetDuration(float duration) { duration_ = duration; }
  /// How far FFmpeg has come, but never further than what has been played.
  float Time() const;
  /// Seeks. A target in the last half second, or beyond, plays from the start.
  void SetTime(float val);
  /// Stays true across a seek.
  bool IsPlaying() const { return setTime_ || !isEnd_; }
  /// Seconds for each frame, of a stream whose own rate is not known.
  double TimeBase() const;
  void SetTimeBase(double timeBase) { timeBase_ = timeBase; }
  /// The run's last frame has been drawn; without a picture, its last sample played. False between runs.
  bool IsEOF() const;
  /// Every sound stream has so much read ahead, or has been read to its end.
  bool HasSoundFor(double seconds) const;

  /// Draws each stream's frame that is due. False if there was none.
  bool WriteNextTexture();

  /// For the readers' threads. They wait while the stream's queue is full.
  void SetVideoBuffer(int id, SharedBitmap newBuffer);
  void AddAudioBuffer(int id, std::span<const float> buffer);
  void StopPerFrameFunc(int streamId);
  /// Audio thread.
  void OnAudioFilterReadFromPlayerAudio(std::span<float> data, int channels, int streamId);

  const ExtendedFamily& extendedFamily() const { return extendedFamily_; }
  bool IsPlayer() const override { return true; }

 protected:
  void Build() override;
  void Clean() override;
  void CleanBuf() override;
  void FrameStep() override;
  void OnRunEnded() override;

  /// Probes what needs it and completes the run's text. It is stopped with the run.
  virtual Task<Result<>> allCoroutine();
  /// Adds the streams of FFmpeg's input number `input` to `media`.
  Task<Result<>> FfprobeCoroutine(std::string inputPathAll, int input, ProbedMedia& media);
  void TakeProbe(ProbedMedia media);
  /// Appends the rest of the run's text and starts the readers.
  Task<Result<>> ResetCoroutine();
  /// Forgets how far the runs have come, but not where a seek was to.
  void ResetClock() { time_ = -Delay(); }

 private:
  struct Output;

  float EndMargin() const { return FrameRate > 0 ? 2 / FrameRate : 0; }
  float Delay() const { return BufferTime > 0 ? BufferTime : 0; }
  double PeriodOf(const FfmpegStream& stream) const {
    return stream.TimeBase > 0 ? stream.TimeBase : TimeBase();
  }
  std::string FullInputPath() const;
  void Rewind();

  Routine BuildRun();
  void AppendLogOptions();
  void AppendSeek();
  Result<> AppendOutputs();
  Result<std::string> ServeVideo(const FfmpegStream& stream, FfmpegPlayerVideoTexture& target);
  Result<std::string> ServeAudio(const FfmpegStream& stream, AudioSource& source);
  Size PrepareTexture(FfmpegPlayerVideoTexture& target, Size size);

  bool IsDrained(int id) const;
  bool IsPlayedOut() const;
  /// Starts the run's own clock once there is something to play, and lets the sound follow it.
  void KeepTime();
  /// On that clock, from the moment at which the first frame is due.
  std::optional<double> Elapsed() const;
  Routine startReadTimeImp();
  Routine startReadTime();
  void MoveTime(float decoded);

  const ExtendedFamily& extendedFamily_;
  std::unique_ptr<FfmpegPlayerImpBase> playerImp_;
  std::shared_ptr<MainQueue> mainQueue_;
  RoutineHandle buildRoutine_;
  RoutineHandle clockRoutine_;
  /// By stream id. It does not change while a reader runs or a tap is connected.
  std::vector<std::unique_ptr<Output>> outputs_;
  /// Once drawn into, these can't be told from other textures.
  std::vector<TexturePtr> renderTargets_;

  float time_ = 0;
  float duration_ = 0;
  double timeBase_ = 0;
  /// The position never reads lower.
  float targetTime_ = -1;
  /// On the engine's clock.
  std::optional<double> startWriteTime_;
  bool isEnd_ = true;
  /// A seek is restarting the run.
  bool setTime_ = false;
};

}  // namespace velmix
