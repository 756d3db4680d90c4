/*
 * Carries a run's data from FFprobe and FFmpeg to the player. The probe's text is read on a thread
 * of its own. Then each stream adds a pipe and a reader body to `readers_`, where its index is the
 * stream id, so options must be built in the order of the ids. `StartReaders` gives the pipes to
 * the workers, which push frames and samples into the command. `Stop` ends the workers before it
 * clears `readers_`, because they refer to its entries.
 */
#include "bridge/extensions/player/player_back_end.h"

#include <fmt/core.h>

#include "bridge/extensions/player/player_command.h"
#include "engine/engine.h"

namespace velmix {
namespace {

constexpr std::size_t kSampleFramesPerRead = 1024;
/// Guards the clock's arithmetic against a rate that a damaged file claims.
constexpr double kLongestPeriod = 3600;

}  // namespace

std::unique_ptr<FfmpegPlayerImpBase> FfmpegPlayerImpBase::GetNewInstance(FfmpegPlayerCommand& command) {
  return command.extendedFamily().MakePlayerImp(command);
}

Task<Result<std::string>> FfmpegPlayerImpBase::ReadProbe(std::string inputPathAll) {
  auto opening = OpenFfprobeReaderCoroutine(inputPathAll);
  const Result<> opened = co_await opening;
  const Result<Pipe*> reader = opened ? OpenFfprobeReader(inputPathAll) : opened.error();
  if (!reader) co_return reader.error();

  const Promise<std::string> promise;
  auto reading = promise.future();
  probePipe_ = *reader;
  // Reading to the end blocks, so it is kept off the main thread, and the routine resumes when the
  // promise is resolved.
  probeThread_ = std::thread([promise, pipe = probePipe_] { promise.Resolve(ReadToEnd(*pipe)); });
  std::string text = co_await reading;
  EndProbe();
  co_return std::move(text);
}

Task<Result<>> FfmpegPlayerImpBase::OpenFfprobeReaderCoroutine(std::string /*inputPathAll*/) {
  co_return Result<>();
}

std::string FfmpegPlayerImpBase::ProbeArguments(const std::string& path) {
  return "-i " + Quoted(path) + " -show_streams";
}

void FfmpegPlayerImpBase::EndProbe() {
  // Releasing the pipe ends a read that still waits, without which the join could hang. The
  // exchange lets this run again, or without a probe.
  if (Pipe* pipe = std::exchange(probePipe_, nullptr)) pipe->Release();
  if (probeThread_.joinable()) probeThread_.join();
  CloseFfprobeReader();
}

Routine FfmpegPlayerImpBase::BuildBeginOptionsCoroutine(std::string /*path*/) { co_return; }

std::string FfmpegPlayerImpBase::BuildBeginOptions(const std::string& path) {
  return " -i " + Quoted(path) + " ";
}

Result<std::string> FfmpegPlayerImpBase::BuildVideoOptions(int streamId, int width, int height,
                                                           double period) {
  // A pace of 0 means that frames are read as fast as they are taken. A claimed rate of 0.0001 per
  // second would give 10000 seconds, and is cut to 3600.
  const double pace = PlayerCommand.SyncFrameRate ? std::min(period, kLongestPeriod) : 0;
  return AddReader(MakeVideoPipe(width, height), "rawvideo -pix_fmt rgba", [=, this](Pipe& reader) {
    return StreamReadVideo(reader, streamId, {width, height}, pace);
  });
}

Result<std::string> FfmpegPlayerImpBase::BuildAudioOptions(int streamId, int sampleRate, int channels) {
  return AddReader(MakeAudioPipe(sampleRate), "f32le",
                   [=, this](Pipe& reader) { return StreamReadAudio(reader, streamId, channels); });
}

Result<std::string> FfmpegPlayerImpBase::AddReader(Result<std::unique_ptr<NamedPipe>> pipe,
                                                   std::string_view format, PipeWorkers::Body body) {
  if (!pipe) return pipe.error();
  // The workers keep references to these entries, and a deque leaves them in place as it grows.
  Reader& reader = readers_.emplace_back();
  reader.owned = std::move(*pipe);
  // Still reaches the pipe for `ReleaseIdleReaders` after `owned` has been moved to the workers.
  reader.pipe = reader.owned.get();
  reader.body = std::move(body);
  return fmt::format(" -f {} {} ", format, Quoted(reader.pipe->path()));
}

void FfmpegPlayerImpBase::StartReaders() {
  for (Reader& reader : readers_) {
    workers_.StartReader(std::move(reader.owned), std::move(reader.body),
                         [&reader, mainQueue = PlayerCommand.engine().mainQueue()] {
                           // Set before the wake, so that the main thread sees it when it looks.
                           reader.ended = true;
                           mainQueue->Wake();
                         });
  }
}

void FfmpegPlayerImpBase::ReleaseIdleReaders() {
  for (const Reader& reader : readers_) {
    if (!reader.fed) reader.pipe->Release();
  }
}

void FfmpegPlayerImpBase::Stop() {
  EndProbe();
  workers_.Stop();
  readers_.clear();
}

Result<> FfmpegPlayerImpBase::StreamReadVideo(Pipe& reader, int streamId, Size size, double period) {
  using std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(period));
  // Due times build on each other and not on the time of the read, so delays don't add up. With
  // steps of 40 ms, the frame at 120 ms stays due then even if the one before was late.
  for (auto due = steady_clock::now(); workers_.SleepUntil(due); due += step) {
    Bitmap frame(size);
    const auto count = ReadFully(reader, frame.bytes());
    if (!count) return count.error();
    // The stream ended within a frame, and the incomplete picture is dropped.
    if (*count < frame.bytes().size()) break;
    readers_[streamId].fed = true;
    PlayerCommand.SetVideoBuffer(streamId, Share(std::move(frame)));
    PlayerCommand.StopPerFrameFunc(streamId);
  }
  return {};
}

Result<> FfmpegPlayerImpBase::StreamReadAudio(Pipe& reader, int streamId, int channels) {
  std::vector<float> samples(kSampleFramesPerRead * channels);
  // The f32le bytes land directly in the floats, which needs a little-endian machine. Two channels
  // make 2048 samples, or 8192 bytes, a read.
  const std::span bytes(reinterpret_cast<std::uint8_t*>(samples.data()), samples.size() * sizeof(float));
  while (!IsEnd()) {
    const auto count = ReadFully(reader, bytes);
    if (!count) return count.error();
    readers_[streamId].fed = true;
    // A short last read is still handed over, without a broken sample at its end: 4098 bytes give
    // 1024 floats.
    PlayerCommand.AddAudioBuffer(streamId, std::span(samples).first(*count / sizeof(float)));
    if (*count < bytes.size()) break;
  }
  return {};
}

}  // namespace velmix
