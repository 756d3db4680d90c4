#pragma once

#include <deque>
#include <string>

#include "bridge/pipes/pipe_workers.h"
#include "engine/image/texture.h"
#include "engine/scene/routine.h"

namespace velmix {

class FfmpegPlayerCommand;

/// A family's share of one run of a player: the probe, the input option, and a pipe with a reader for each
/// stream. A kind says how FFprobe is run and how a pipe is made. Main thread only. The player calls `Stop`
/// before it lets go of one.
class FfmpegPlayerImpBase {
 public:
  /// The kind of the command's family.
  static std::unique_ptr<FfmpegPlayerImpBase> GetNewInstance(FfmpegPlayerCommand& command);

  explicit FfmpegPlayerImpBase(FfmpegPlayerCommand& command) : PlayerCommand(command) {}
  virtual ~FfmpegPlayerImpBase() = default;

  /// What FFprobe prints for the file. One that it can't read gives a text without streams; the error is for
  /// an FFprobe that can't be run.
  Task<Result<std::string>> ReadProbe(std::string inputPathAll);

  /// The input option. The routine is run to its end first. For a player that must skip no frame
  /// (`StopPerFrame`) it must not hold "-fflags nobuffer": FFmpeg then drops the packets that it has probed,
  /// the first key frame among them.
  virtual Routine BuildBeginOptionsCoroutine(std::string path);
  virtual std::string BuildBeginOptions(const std::string& path);
  /// Each makes a pipe and gives the output option that names it. Stream ids count up from 0. `period` is
  /// the seconds for each of the stream's frames.
  Result<std::string> BuildVideoOptions(int streamId, int width, int height, double period);
  Result<std::string> BuildAudioOptions(int streamId, int sampleRate, int channels);

  void StartReaders();
  /// FFmpeg has gone: a reader whose pipe it never opened waits no longer. The others read to their ends.
  void ReleaseIdleReaders();
  /// Ends the probe and the readers, and removes the pipes.
  void Stop();

  bool IsEnd() const { return workers_.stopping(); }
  /// The stream's reader has handed over all that it ever will.
  bool HasEnded(int streamId) const { return readers_.at(streamId).ended; }

  /// After `Stop`, and after FFmpeg has been stopped.
  virtual void Clean() {}
  virtual void CleanBuf() {}

  /// True if `Time` is given here. Otherwise the player reads it from the log.
  virtual bool IsGetTimeFromImp() const { return false; }
  /// How far FFmpeg has come in the media, in seconds. Negative while that is not known.
  virtual float Time() const { return -1; }
  /// Where the run starts in the media.
  float StartTime = 0;

  virtual void WriteTexture(const TexturePtr& texture, SharedBitmap frame) { texture->Set(std::move(frame)); }

 protected:
  /// Run to its end before `OpenFfprobeReader`.
  virtual Task<Result<>> OpenFfprobeReaderCoroutine(std::string inputPathAll);
  /// FFprobe's output for `ProbeArguments`, open. The kind owns the pipe, and another thread reads it.
  virtual Result<Pipe*> OpenFfprobeReader(const std::string& inputPathAll) = 0;
  /// The pipe has been read to its end or released. Ends FFprobe, in bounded time. Also called without a
  /// probe.
  virtual void CloseFfprobeReader() = 0;
  static std::string ProbeArguments(const std::string& path);

  /// Each makes a pipe of a new name, for us to read.
  virtual Result<std::unique_ptr<NamedPipe>> MakeVideoPipe(int width, int height) = 0;
  virtual Result<std::unique_ptr<NamedPipe>> MakeAudioPipe(int sampleRate) = 0;

  FfmpegPlayerCommand& PlayerCommand;

 private:
  struct Reader {
    /// Until the reader starts. The workers own it from then on.
    std::unique_ptr<NamedPipe> owned;
    NamedPipe* pipe = nullptr;
    PipeWorkers::Body body;
    std::atomic<bool> fed = false;
    std::atomic<bool> ended = false;
  };

  Result<std::string> AddReader(Result<std::unique_ptr<NamedPipe>> pipe, std::string_view format,
                                PipeWorkers::Body body);
  Result<> StreamReadVideo(Pipe& reader, int streamId, Size size, double period);
  Result<> StreamReadAudio(Pipe& reader, int streamId, int channels);
  void EndProbe();

  Pipe* probePipe_ = nullptr;
  std::thread probeThread_;
  std::deque<Reader> readers_;
  PipeWorkers workers_;
};

}  // namespace velmix
