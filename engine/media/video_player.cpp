/*
 * Plays a video by turning the engine's clock into a position and showing the frame that
 * `FrameStream` has for it. `Prepare` opens the stream, and a routine waits for the first picture
 * before `prepared_` lets the clock run. `Retime` sets `origin_`, which is present only while the
 * video runs, and `Update` derives `time_` from it. Sound goes through the object's `AudioSource`,
 * started from the same position. `StepTo` bypasses the clock and waits for one exact frame.
 */
#include "engine/media/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"
#include "engine/media/frame_stream.h"

namespace velmix {
namespace {

MediaSource SourceOf(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  return {.path = std::string(url.starts_with(kScheme) ? url.substr(kScheme.size()) : url)};
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
  Stop();
  url_ = std::move(url);
  info_ = {};
  size_ = {};
  error_.reset();
}

void VideoPlayer::Prepare() {
  if (frames_) return;
  error_.reset();
  // The callback comes on the decoding thread, so it only wakes the main queue and touches nothing
  // of the player.
  frames_ =
      std::make_unique<FrameStream>(engine().mediaOpener(), SourceOf(url_), FrameOptions{.upright = upright},
                                    [queue = engine().mainQueue()] { queue->Wake(); });
  preparing_ = StartRoutine(AwaitFirstFrame());
}

Task<Result<>> VideoPlayer::WhenPrepared() {
  const Handle<VideoPlayer> self = this;  // the routine that waits may be another component's
  Prepare();
  // `self` is tested first, as the player may be destroyed during the wait.
  co_await Until([&] { return !self || prepared_ || !frames_; });
  if (self && prepared_) co_return Result<>();
  co_return self&& error_ ? *error_ : Error{"The video was closed."};
}

Routine VideoPlayer::AwaitFirstFrame() {
  co_await NextFrame();  // so that no signal comes before `Prepare` has returned
  Result<bool> shown = false;
  co_await Until([&] {
    shown = ShowFrame();
    return !shown || *shown;
  });
  if (!shown) co_return Fail(shown.error());

  info_ = frames_->info();
  size_ = texture_->size();
  if (info_.audioTracks > 0) {
    sound_ =
        std::make_shared<const AudioClip>(AudioClip{.format = info_.audio,
                                                    .frames = std::llround(length() * info_.audio.sampleRate),
                                                    .file = SourceOf(url_)});
  }
  prepared_ = true;
  // A seek before this could not be held to the length, which was unknown.
  time_ = std::min(time_, length());
  Retime();
  engine().Hurry();
  prepareCompleted.Emit();
}

void VideoPlayer::Play() {
  Prepare();
  stepping_ = false;
  if (std::exchange(playing_, true)) return;
  if (prepared_ && time_ >= length()) time_ = 0;
  Retime();
}

void VideoPlayer::Pause() {
  if (std::exchange(playing_, false)) Retime();
}

void VideoPlayer::Stop() {
  Pause();
  // This compares with `sound_`, so it comes before the reset below. A clip that is not the
  // video's is left alone.
  if (AudioSource* source = audioSource(); source && sound_ && source->clip() == sound_)
    source->SetClip(nullptr);
  preparing_.Stop();
  frames_.reset();
  sound_.reset();
  prepared_ = seeking_ = stepping_ = false;
  time_ = 0;
}

void VideoPlayer::Seek(double seconds) {
  // NaN becomes 0 too, as the comparison is then false.
  time_ = seconds > 0 ? seconds : 0;
  if (!prepared_) return;
  time_ = std::min(time_, length());
  seeking_ = true;
  stepping_ = false;
  Retime();
}

Task<Result<>> VideoPlayer::StepTo(double seconds) {
  const Handle<VideoPlayer> self = this;
  Pause();
  if (!prepared_) {
    Result<> ready = co_await WhenPrepared();
    if (!ready) co_return ready;
  }
  Result<bool> shown = false;
  co_await Until([&] {
    if (!self || !prepared_) {
      shown = Error{"The video was closed."};
      return true;
    }
    // Set each time: a stray seek meanwhile must not put another frame into an export.
    time_ = seconds > 0 ? std::min(seconds, length()) : 0;
    // Stays set after the step, so that `Update` leaves this frame up until `Play`, `Seek` or
    // `Stop`.
    stepping_ = true;
    shown = ShowFrame();
    return !shown || *shown;
  });
  if (!shown) co_return shown.error();
  co_return Result<>();
}

void VideoPlayer::Start() {
  if (playOnAwake && !url_.empty()) Play();
}

void VideoPlayer::Update() {
  if (!prepared_ || stepping_ || (!origin_ && !seeking_)) return;
  if (origin_) {
    engine().RequestFrame();
    // If the clock read 10 when the video was at 2, `origin_` is 8, and at 10.5 the position is
    // 2.5. The lower bound keeps it from going back.
    time_ = std::clamp(engine().time() - *origin_, time_, length());
  }
  const auto shown = ShowFrame();
  if (!shown) return Fail(shown.error());
  if (origin_ && time_ >= length()) ReachEnd();
}

void VideoPlayer::OnEnable() { Retime(); }
void VideoPlayer::OnDisable() { Retime(); }
void VideoPlayer::OnDestroy() { Stop(); }
void VideoPlayer::OnPause(bool) { Retime(); }

Result<bool> VideoPlayer::ShowFrame() {
  const auto frame = frames_->At(time_);
  if (!frame) return frame.error();
  // A nearby frame is shown meanwhile, but `seeking_` stays set until the exact one comes, which
  // keeps `Update` trying even when paused.
  seeking_ = !frame->bitmap || !frame->ShowsAt(time_);
  if (!frame->bitmap) return false;
  if (frame->bitmap != texture_->bitmap()) engine().RequestFrame();
  texture_->Set(frame->bitmap);
  if (targetTexture) targetTexture->Set(frame->bitmap);
  return !seeking_;
}

void VideoPlayer::Fail(Error error) {
  // Stopping before the signal lets a handler open another video without having it closed again.
  Stop();
  LogWarning("{}: {}", url_, error.message);
  error_ = error;
  engine().Hurry();
  errorReceived.Emit(error);
}

void VideoPlayer::Retime() {
  const bool runs = prepared_ && playing_ && active() && !engine().paused();
  origin_ = runs ? std::optional(engine().clock().Now() - time_) : std::nullopt;
  engine().RequestFrame();

  AudioSource* source = audioSource();
  if (!source || !sound_) return;
  if (runs) {
    // Only when it differs, since `SetClip` stops the sound.
    if (source->clip() != sound_) source->SetClip(sound_);
    source->PlayInStep(time_);
  } else if (source->clip() == sound_) {
    source->Pause();
  }
}

void VideoPlayer::ReachEnd() {
  // `playing_` stays true here, so the `Retime` within `Seek` starts the clock again from 0.
  if (isLooping) {
    Seek(0);
  } else {
    Pause();
  }
  loopPointReached.Emit();
}

AudioSource* VideoPlayer::audioSource() const { return object().Get<AudioSource>(); }

}  // namespace velmix
