// The share of FfmpegPlayerCommand that probes the input and builds a run's text.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "bridge/extensions/player/player_back_end.h"
#include "bridge/extensions/player/player_output.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"
#include "platform/command_line.h"

namespace velmix {
namespace {

using Type = FfmpegStream::Type;

/// How far a reader may be ahead of the picture, beyond the delay that was asked for.
constexpr double kReadAheadSeconds = 0.3;
constexpr double kFewestQueuedFrames = 2, kMostQueuedFrames = 1000;

int CountInputs(const std::string& text) {
  // Only a whole argument counts, so an option such as -itsoffset is not taken for an input.
  return static_cast<int>(std::ranges::count(SplitCommandLine(text), "-i"));
}

/// A stream that was not probed is known only as the nth of its kind, which says nothing among several
/// inputs.
std::string MapOption(const FfmpegStream& stream, std::size_t nth, bool singleInput) {
  // A probed stream 2 of input 1 gives "-map 1:2". The second sound stream of a single input that
  // was not probed gives "-map 0:a:1". Otherwise the choice is left to FFmpeg.
  if (stream.Index) return fmt::format(" -map {}:{}", stream.Input, *stream.Index);
  return singleInput ? fmt::format(" -map 0:{}:{}", stream.CodecType == Type::VIDEO ? 'v' : 'a', nth) : "";
}

}  // namespace

void FfmpegPlayerCommand::Build() {
  // The steps of the build only append to this text, so it must start empty. The back end must
  // exist before the routine starts, since probing already uses it.
  runOptions_.clear();
  mainQueue_ = engine().mainQueue();
  playerImp_ = FfmpegPlayerImpBase::GetNewInstance(*this);
  buildRoutine_ = StartRoutine(BuildRun());
}

Routine FfmpegPlayerCommand::BuildRun() {
  Result<> built;
  try {
    auto building = allCoroutine();
    built = co_await building;
  } catch (const std::exception& exception) {
    // An exception ends up as an ordinary error, so both kinds of failure go through FailStart and
    // leave IsFinishedBuild unset.
    built = Error{exception.what()};
  }
  if (!built) co_return FailStart(built.error());
  IsFinishedBuild = true;
  engine().Hurry();
}

Task<Result<>> FfmpegPlayerCommand::allCoroutine() {
  if (AutoStreamSettings) {
    ProbedMedia media;
    // ResetCoroutine writes InputOptions ahead of the player's own input, so the number of inputs
    // in there is the number of this one: after one "-i" it is input 1.
    auto probing = FfprobeCoroutine(FullInputPath(), CountInputs(InputOptions), media);
    const Result<> probed = co_await probing;
    if (!probed) co_return probed;
    // This has to come before ResetCoroutine, which needs the streams for the outputs and the
    // duration for the seek.
    TakeProbe(std::move(media));
  }
  auto completing = ResetCoroutine();
  co_return co_await completing;
}

std::string FfmpegPlayerCommand::FullInputPath() const {
  return FfmpegPath::PathWithDefault(engine().folders(), DefaultPath, InputPath);
}

Task<Result<>> FfmpegPlayerCommand::FfprobeCoroutine(std::string inputPathAll, int input,
                                                     ProbedMedia& media) {
  auto reading = playerImp_->ReadProbe(std::move(inputPathAll));
  const Result<std::string> text = co_await reading;
  if (!text) co_return text.error();
  ParseProbeText(*text, input, EndMargin(), media);
  co_return Result<>();
}

void FfmpegPlayerCommand::TakeProbe(ProbedMedia media) {
  Streams = std::move(media.streams);
  duration_ = media.duration;
  Frames = media.frames;
  // Length and frame count are replaced even by zero, but a time base that was not found leaves
  // the earlier one in force.
  if (media.timeBase > 0) timeBase_ = media.timeBase;
}

Task<Result<>> FfmpegPlayerCommand::ResetCoroutine() {
  std::string input;
  if (!InputPath.empty()) {
    const std::string path = FullInputPath();
    auto preparing = playerImp_->BuildBeginOptionsCoroutine(path);
    co_await preparing;
    input = playerImp_->BuildBeginOptions(path);
  }

  // The last resort for the frame period: a FrameRate of 25 gives 0.04 seconds.
  if (TimeBase() <= 0 && FrameRate > 0) timeBase_ = 1.0 / FrameRate;
  runOptions_ += " -y ";
  AppendLogOptions();
  AppendSeek();
  // FFmpeg applies options to the file that follows them, so the log and seek options stand before
  // the inputs, and the outputs come last.
  runOptions_ += " " + InputOptions + " " + input + " " + PlayerOptions + " ";
  if (Result<> appended = AppendOutputs(); !appended) co_return appended;

  // Connected only when all outputs exist: the audio thread reads outputs_ from here on, and
  // appending could move its elements. The readers follow for the same reason.
  for (int id = 0; id < std::ssize(outputs_); ++id) {
    if (auto* tap = outputs_[id]->tap.get()) tap->Connect(this, id);
  }
  playerImp_->StartReaders();
  // Both change together, so IsPlaying shows no gap when a seek's new run takes over. Until here
  // isEnd_ keeps FrameStep from drawing.
  isEnd_ = setTime_ = false;
  isGetStdErr_ = true;
  clockRoutine_ = StartRoutine(playerImp_->IsGetTimeFromImp() ? startReadTimeImp() : startReadTime());
  co_return Result<>();
}

void FfmpegPlayerCommand::AppendLogOptions() {
  if (!playerImp_->IsGetTimeFromImp()) {
    // This prints the packet lines that startReadTime parses. A back end with its own time doesn't
    // need them, so its log is silenced unless it is printed or a script reads the progress.
    runOptions_ += " -dump ";
  } else if (!PrintStdErr && !GetProgressOnScript) {
    runOptions_ += " -loglevel quiet -stats_period 0.05 ";  // or else the time would move twice a second
  }
}

void FfmpegPlayerCommand::AppendSeek() {
  const float time = std::max(Time(), 0.0f);
  // With a Duration of 9.93, a start at 9.5 reaches 10.0 and so rewinds. An unknown duration is
  // not above 0, so such a file starts from the beginning each time, even after a pause.
  if (time + 0.5f < Duration()) {
    runOptions_ += fmt::format(" -ss {:.6f} ", time);
    // MoveTime adds this to the elapsed time, which counts from 0 in each run.
    playerImp_->StartTime = time;
  } else {
    Rewind();
  }
}

Result<> FfmpegPlayerCommand::AppendOutputs() {
  const bool singleInput = CountInputs(runOptions_) == 1;
  std::size_t videos = 0, sounds = 0;
  for (const FfmpegStream& stream : Streams) {
    const bool isVideo = stream.CodecType == Type::VIDEO;
    if (!isVideo && stream.CodecType != Type::AUDIO) continue;
    // Counted before the stream is checked, so one that is left out still uses up its place: the
    // second video belongs to VideoTextures[1] even if the first has no target, and the number
    // still fits "-map".
    const std::size_t nth = isVideo ? videos++ : sounds++;
    const bool served = isVideo ? nth < VideoTextures.size() && VideoTextures[nth] &&
                                      Bitmap::CanHold({stream.Width, stream.Height})
                                : nth < AudioSources.size() && AudioSources[nth];
    if (!served) continue;

    const auto output =
        isVideo ? ServeVideo(stream, *VideoTextures[nth]) : ServeAudio(stream, *AudioSources[nth]);
    if (!output) return output.error();
    runOptions_ += MapOption(stream, nth, singleInput);
    // Frames come without their times, so each stream must have the rate at which it is drawn.
    if (isVideo && !StopPerFrame && PeriodOf(stream) > 0) {
      // A period of 0.04 seconds gives "-r 25.000000".
      runOptions_ += fmt::format(" -r {:.6f}", 1 / PeriodOf(stream));
    }
    // The pipe ends this output's options, so the mapping and rate must already stand before it.
    runOptions_ += *output;
  }
  return {};
}

Result<std::string> FfmpegPlayerCommand::ServeVideo(const FfmpegStream& stream,
                                                    FfmpegPlayerVideoTexture& target) {
  const Size size = PrepareTexture(target, {stream.Width, stream.Height});
  const double period = PeriodOf(stream);
  const auto pipe =
      playerImp_->BuildVideoOptions(static_cast<int>(outputs_.size()), size.width, size.height, period);
  if (!pipe) return pipe.error();

  // A period of 0.04 seconds without delay gives 0.3 / 0.04 = 7.5, so 8 frames are queued; a
  // BufferTime of 1 makes it 33. An unknown period gives 0, which the clamp raises to 2.
  const double ahead = period > 0 ? std::ceil((Delay() + kReadAheadSeconds) / period) : 0;
  Output& output = *outputs_.emplace_back(std::make_unique<Output>());
  output.frames.emplace(period,
                        static_cast<std::size_t>(std::clamp(ahead, kFewestQueuedFrames, kMostQueuedFrames)));
  output.target = target;
  output.stopPerFrame = StopPerFrame;
  // Frames of any other size would be read across their edges.
  return fmt::format(" -s {}x{}{}", size.width, size.height, *pipe);
}

Size FfmpegPlayerCommand::PrepareTexture(FfmpegPlayerVideoTexture& target, Size size) {
  TexturePtr& texture = target.VideoTexture;
  // A count of 1 means that this list is the last owner, so the texture can be let go.
  std::erase_if(renderTargets_, [](const TexturePtr& known) { return known.use_count() == 1; });
  if (std::ranges::count(renderTargets_, texture) > 0) return texture->size();
  // A texture without a bitmap is taken for a render target and remembered. Its own size is
  // returned, so a 1920 by 1080 video is scaled by FFmpeg to a target of 256 by 256.
  if (texture && !texture->bitmap()) return renderTargets_.emplace_back(texture)->size();
  if (!texture || texture->size() != size) texture = MakeTexture(Bitmap(size, Rgba{}));
  return size;
}

Result<std::string> FfmpegPlayerCommand::ServeAudio(const FfmpegStream& stream, AudioSource& source) {
  const AudioFormat format = engine().audioFormat();
  const auto pipe =
      playerImp_->BuildAudioOptions(static_cast<int>(outputs_.size()), format.sampleRate, format.channels);
  if (!pipe) return pipe.error();

  // The looped silence gives the source something to play for as long as the run lasts, while the
  // samples come through the tap.
  source.SetClip(MakeSilentClip(format, std::int64_t{2} * format.sampleRate));
  source.SetLoop(true);
  if (source.playOnAwake) source.Play();
  Output& output = *outputs_.emplace_back(std::make_unique<Output>());
  output.samples.emplace(format, BufferTime);
  output.tap = source.object().Get<FfmpegPlayerAudio>();
  if (!output.tap) output.tap = source.object().Add<FfmpegPlayerAudio>();

  // Samples come without their times, so a sound that starts after the picture is led in by silence.
  std::string filters = "aresample=first_pts=0";
  std::string rate;
  if (stream.SampleRate != format.sampleRate) {
    // For a stream of 44100 and a device of 48000 this builds "-af
    // asetrate=44100,aresample=first_pts=0 -ar 48000". If the stream's rate is unknown, only "-ar"
    // is added.
    if (stream.SampleRate > 0) filters = fmt::format("asetrate={},{}", stream.SampleRate, filters);
    rate = fmt::format(" -ar {}", format.sampleRate);
  }
  return fmt::format(" -af {}{} -ac {}{}", filters, rate, format.channels, *pipe);
}

}  // namespace velmix
