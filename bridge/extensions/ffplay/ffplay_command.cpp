/*
 * Plays one media file at a time through the library. `Run` is a main-thread routine that builds
 * the arguments, connects the sound, starts the thread that sits in `ffplay_start`, and then polls
 * until that thread ends. A fresh id ties the library calls to the current run, and `EndRun` puts
 * it back to -1. The audio thread pulls samples through the tap, while `Update` uploads pictures
 * under the video buffer's mutex. A seek loads a counter that both sides share, and until it is
 * back at 0 the last known time and pause state are reported.
 */
#include "bridge/extensions/ffplay/ffplay_command.h"

#include <algorithm>
#include <limits>
#include <random>

#include "bridge/extensions/ffplay/ffplay_audio.h"
#include "bridge/extensions/ffplay/run_log.h"
#include "bridge/pipes/pipe_names.h"
#include "bridge/text/command_text.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"

namespace velmix {
namespace {

// Ids start at a random number and then count up, within 1 to the largest int minus 1, so none is
// 0 or the -1 of no run. After that top id is handed out, `nextId` equals `kLargest`, and the next
// call draws again instead of overflowing.
int NextRunId() {
  constexpr int kLargest = std::numeric_limits<int>::max();
  static int nextId = 0;
  if (nextId == 0 || nextId == kLargest) {
    std::random_device random;
    nextId = std::uniform_int_distribution(1, kLargest - 1)(random);
  }
  return nextId++;
}

}  // namespace

FfplayCommand::FfplayCommand(FfplayLibrary& library) : library_(library) {}
FfplayCommand::~FfplayCommand() = default;

void FfplayCommand::Play() {
  // A thread that has ended while the routine still waits for its next poll counts as no run, so
  // playing again works at once.
  if (!run_.running() || threadEnded_) Init();
}

void FfplayCommand::Init() {
  // This must come before the new id, since the old run is stopped by its own id.
  Dispose();
  currentId_ = NextRunId();
  run_ = StartRoutine(Run());
}

void FfplayCommand::Dispose() {
  // The routine goes first, so that it can't resume and start a thread during the teardown.
  // `ffplay_stop` then has to precede `EndRun`, whose join would otherwise last until the media
  // ended by itself.
  run_.Stop();
  if (thread_.joinable() && !threadEnded_) library_.ffplay_stop(currentId_);
  EndRun();
  streamingAssetsCopyPathClass_.ExecuteDeleteAssets();
}

double FfplayCommand::Duration() {
  if (const double duration = library_.ffplay_get_duration(currentId_); duration > 0)
    prevDuration_ = duration;
  return prevDuration_;
}

double FfplayCommand::CurrentTime() {
  const double time = library_.ffplay_get_master_clock(currentId_);
  // While a seek settles, the target that `Seek` or `SeekTime` stored is kept, and a clock reading
  // from before the jump can't replace it.
  if (time > 0 && seekingAudioFrames_ == 0) prevCurrentTime_ = time;
  return prevCurrentTime_;
}

bool FfplayCommand::Paused() {
  const int paused = library_.ffplay_get_paused(currentId_);
  if (paused >= 0 && seekingAudioFrames_ == 0) prevPaused_ = paused != 0;
  return prevPaused_;
}

void FfplayCommand::Seek(double pos) {
  seekingAudioFrames_ = SEEKING_AUDIO_FRAMES_START;
  // A guess to show until the clock is read again: 0.25 of 200 seconds gives 50.
  prevCurrentTime_ = Duration() * pos;
  library_.ffplay_seek(currentId_, pos);
}

void FfplayCommand::SeekTime(double time) {
  seekingAudioFrames_ = SEEKING_AUDIO_FRAMES_START;
  prevCurrentTime_ = time;
  // The library takes a fraction, so second 30 of 120 is sent as 0.25. Without a duration there is
  // nothing to divide by.
  if (Duration() > 0) library_.ffplay_seek(currentId_, time / Duration());
}

void FfplayCommand::SeekIncrSeconds(double incr) {
  seekingAudioFrames_ = SEEKING_AUDIO_FRAMES_START;
  library_.ffplay_seek_incr_seconds(currentId_, incr);
}

void FfplayCommand::SeekChapter(int incr) {
  seekingAudioFrames_ = SEEKING_AUDIO_FRAMES_START;
  library_.ffplay_seek_chapter(currentId_, incr);
}

void FfplayCommand::OnAudioFilterReadFromFfplayAudio(std::span<float> data, int channels) {
  // `ConnectAudio` waits for these two values, so they are stored even before the library has any
  // sound to give.
  channels_ = channels;
  audioDataSize_ = static_cast<int>(data.size());
  pulled_.resize(data.size());
  // Pulled before the seek is looked at, so the samples of a settling seek are dropped and `data`
  // keeps what it held.
  const bool given = library_.ffplay_get_audio(currentId_, pulled_) >= 0;
  // Buffers without sound count too, or a seek in a paused or silent run would never settle.
  if (SettleSeek() || !given) return;
  // Brings 16-bit samples into the range from -1 to just under 1: 16384 becomes 0.5, and -32768
  // becomes -1.
  std::ranges::transform(pulled_, data.begin(),
                         [](std::int16_t sample) { return static_cast<float>(sample) / 32768; });
}

void FfplayCommand::Start() {
  if (ExecuteOnStart) Play();
}

void FfplayCommand::Update() {
  // Without a tap, frames stand in for the audio buffers.
  if (!(tap_ && tap_->active()) && SettleSeek()) engine().RequestFrame();

  if (!videoBuffer_ || !VideoTexture || !VideoTexture->VideoTexture) return;
  std::lock_guard lock(videoBuffer_->mutex);
  // Clearing the flag under the lock makes each written frame go up once.
  if (!std::exchange(videoBuffer_->fresh, false)) return;
  uploader_.Upload(engine().host().graphics.api, VideoTexture->VideoTexture, videoBuffer_->frame, videoSize_);
  engine().RequestFrame();  // for those who have looked at the texture already
}

void FfplayCommand::OnDestroy() {
  Dispose();
  // Only a texture that `ConnectVideo` made is taken away. One that was there before the run
  // stays.
  if (VideoTexture && VideoTexture->VideoTexture == tempTexture_) VideoTexture->VideoTexture = nullptr;
}

Routine FfplayCommand::Run() {
  const Folders& folders = engine().folders();
  if (PrintStdErr) log_ = std::make_unique<RunLog>(folders.temporaryCache + "/" + NewGuid() + ".log");
  library_.ffplay_set_filp_mode(1);
  library_.ffplay_set_reset_audio(0);

  std::vector<std::string> arguments = SplitAndJoinQuoted(ExpandCommandText(Options, folders));
  arguments.insert(arguments.begin(), "ffplay");
  std::string input = FfmpegPath::PathWithDefault(folders, DefaultPath, InputPath);
  if (input.starts_with("jar:file://")) {
    auto copying = streamingAssetsCopyPathClass_.StreamingAssetsCopyPath(engine(), input);
    co_await copying;
    input = streamingAssetsCopyPathClass_.PathInStreamingAssetsCopy;
  }
  arguments.push_back(input);

  // The sound comes before the thread, so that ffplay starts with the channel count and buffer
  // size already set.
  if (AudioSourceComponent) co_await ConnectAudio();
  StartThread(std::move(arguments));
  co_await Until([&] {
    if (log_) log_->Print();
    if (!videoBuffer_) ConnectVideo();
    return threadEnded_.load();
  });
  // Reached when the thread ended by itself. A run that is cut short gets here through `Dispose`
  // instead.
  EndRun();
}

Routine FfplayCommand::ConnectAudio() {
  const AudioFormat format = engine().audioFormat();
  library_.ffplay_set_audio_sample_rate(format.sampleRate);
  AudioSource& source = *AudioSourceComponent;
  // Two seconds of silence, 96000 sample frames at 48000 Hz, are looped so that the source doesn't
  // run out while the tap fills its buffers.
  source.SetClip(MakeSilentClip(format, std::int64_t{2} * format.sampleRate));
  source.SetLoop(true);
  source.Play();
  tap_ = source.object().Get<FfplayAudio>();
  if (!tap_) tap_ = source.object().Add<FfplayAudio>();
  tap_->SetFfplay(*this);

  // A tap that is not active would be waited for in vain.
  const auto reported = [this] { return channels_ > 0 && audioDataSize_ > 0; };
  while (!reported() && tap_ && tap_->active()) co_await NextFrame();
  if (!reported()) co_return;
  library_.ffplay_set_audio_channels(channels_);
  library_.ffplay_set_audio_spec_size(audioDataSize_);
}

void FfplayCommand::ReleaseAudio() {
  FfplayAudio* tap = std::exchange(tap_, nullptr).get();
  // Another command may have taken the tap over through `SetFfplay`, and then it is no longer ours
  // to destroy.
  if (!tap || tap->Ffplay() != this) return;
  if (auto* source = tap->object().Get<AudioSource>()) source->Stop();
  tap->Destroy();
}

void FfplayCommand::StartThread(std::vector<std::string> arguments) {
  // The id, log path and queue are copied for the thread. It still uses `this`, which holds
  // because `EndRun` joins it before the members go.
  thread_ = std::thread([this, arguments = std::move(arguments), id = currentId_.load(),
                         logPath = log_ ? log_->path() : std::string(), queue = engine().mainQueue()] {
    LogExceptions("ffplay", [&] { library_.ffplay_start(arguments, id, logPath); });
    // Set before the wake, so that the poll it triggers finds the run ended.
    threadEnded_ = true;
    queue->Wake();
  });
}

void FfplayCommand::ConnectVideo() {
  // Media without a picture never has a size, so only the opening is watched closely.
  if (library_.ffplay_get_duration(currentId_) <= 0) engine().RequestFrame();
  RawVideoFrameSize = {library_.ffplay_get_frame_width(currentId_),
                       library_.ffplay_get_frame_height(currentId_)};
  if (RawVideoFrameSize.empty() || !VideoTexture) return;

  if (!VideoTexture->VideoTexture)
    VideoTexture->VideoTexture = tempTexture_ = MakeRenderTarget(RawVideoFrameSize);
  // The frames are asked for in the texture's size, not the media's: a 640x360 texture gets
  // 640x360 frames from a 1920x1080 file.
  videoSize_ = VideoTexture->VideoTexture->size();
  videoBuffer_ = std::make_shared<FfplayVideoBuffer>();
  // Holds the queue and not `this`, since the library shares the buffer and may keep it longer
  // than the run.
  videoBuffer_->written = [queue = engine().mainQueue()] { queue->Wake(); };
  library_.ffplay_set_video_buffer(currentId_, videoBuffer_, videoSize_.width, videoSize_.height);
}

void FfplayCommand::EndRun() {
  // Joined first, because the thread uses the id, the flag and the log file that are reset below.
  // Without a run each step does nothing harmful, so `Dispose` may be repeated.
  if (thread_.joinable()) thread_.join();
  threadEnded_ = false;
  currentId_ = -1;
  ReleaseAudio();
  uploader_.Release();
  videoBuffer_.reset();
  log_.reset();
}

bool FfplayCommand::SettleSeek() {
  // The main thread may reload the counter while the audio thread lowers it, hence the exchange
  // loop, which also never goes below 0. From 4, four calls return true and the fifth false.
  int left = seekingAudioFrames_;
  while (left > 0 && !seekingAudioFrames_.compare_exchange_weak(left, left - 1)) continue;
  return left > 0;
}

}  // namespace velmix
