/*
 * Plays one media file as a loop in `Play` that does one piece of work at a time: it replaces
 * stale sound, decodes or hands out a frame, and sleeps when nothing is due. Other threads change
 * the state under `mutex_`, and the loop picks the change up on a later pass. Picture and sound
 * meet in `Position`: `ServePicture` finds the frame for that time, and `Pull` the samples.
 * Decoding and copying run with the mutex released, so other state may have changed once it is
 * taken again.
 */
#include "desktop/ffplay/ffplay_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/media/sound_stream.h"

namespace velmix {
namespace {

/// A clock that is moved by hand tells nobody, so a playing run looks at it this often.
constexpr double kLookSeconds = 0.02;
/// How far the pulls may stray from the clock, beyond their own length, before the sound jumps.
constexpr double kDriftSeconds = 0.04;

}  // namespace

FfplayRun::FfplayRun(const MediaOpener& opener, const Clock& clock, FfplayOptions options,
                     FfplayOutput output)
    : opener_(opener), clock_(clock), options_(std::move(options)), output_(output), plays_(options_.plays) {}

FfplayRun::~FfplayRun() = default;

Result<> FfplayRun::Play() {
  Lock lock(mutex_);
  if (auto opened = Open(lock); !opened) return stopping_ ? Result<>() : opened;
  while (!stopping_) {
    if (std::exchange(soundStale_, false)) {
      OpenSound(lock);
      continue;
    }
    const auto served = ServePicture(lock);
    if (!served) return stopping_ ? Result<>() : served.error();
    if (*served) continue;

    // Only now, so that the time does not run while the first frame after a seek is being decoded.
    if (!paused_ && !runningSince_) runningSince_ = clock_.Now();
    if (paused_) {
      changed_.wait(lock);
    } else if (Position() < end_) {
      // Wakes for the next frame or the end, whichever is first. With a frame lasting until 1.05
      // and the position at 1.00, it waits 0.02 and not 0.05 seconds, then looks again.
      const double next = hasPicture_ ? std::min(end_, shown_.until) : end_;
      changed_.wait_for(lock, std::chrono::duration<double>(std::min(next - Position(), kLookSeconds)));
    } else if (!ReachEnd()) {
      break;
    }
  }
  return {};
}

void FfplayRun::Stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  if (decoder_) decoder_->Abort();
  changed_.notify_one();
}

FfplayRun::Status FfplayRun::status() const {
  std::lock_guard lock(mutex_);
  if (!open_) return {.plays = plays_};
  return {.open = true,
          .position = Position(),
          .duration = info_.duration,
          .frameSize = hasPicture_ ? info_.uprightSize() : Size{},
          .paused = paused_,
          .muted = muted_,
          .hasChapters = !info_.chapters.empty(),
          .plays = plays_};
}

void FfplayRun::SetVideoBuffer(std::shared_ptr<FfplayVideoBuffer> buffer, Size size) {
  std::lock_guard lock(mutex_);
  buffer_ = Bitmap::CanHold(size) ? std::move(buffer) : nullptr;
  bufferSize_ = buffer_ ? size : Size{};
  // Makes the loop hand the frame out again, even when paused. Frames of another size are dropped
  // by `ServePicture` and decoded anew.
  published_ = false;
  changed_.notify_one();
}

bool FfplayRun::Pull(std::span<std::int16_t> stream) {
  std::lock_guard lock(mutex_);
  if (!sound_ || !runningSince_) return false;
  const auto [rate, channels] = output_.format;
  const std::int64_t due = std::llround((Position() + output_.latency) * rate);
  const std::int64_t leeway = output_.pullSize / channels + std::llround(kDriftSeconds * rate);
  // A pull goes on exactly where the last one ended, since following the clock to the sample would
  // repeat or skip a few each time. Only a larger gap jumps to `due`: at 48000 Hz, two channels
  // and 2048 samples a pull, the leeway is 1024 + 1920 = 2944 frames.
  const bool follows = pulledTo_ && !output_.resetAudio && std::abs(*pulledTo_ - due) <= leeway;
  const std::int64_t first = follows ? *pulledTo_ : due;
  const std::int64_t frames = std::ssize(stream) / channels;
  pulledTo_ = first + frames;

  pulled_.assign(stream.size(), 0);
  const std::int64_t inRange = std::clamp<std::int64_t>(std::llround(end_ * rate) - first, 0, frames);
  sound_->Read(first, std::span(pulled_).first(inRange * channels));
  // Muted sound is still read and counted, so it is in step when it comes back. A sample of 1.0
  // becomes 32768 and is clamped to 32767.
  const float scale = muted_ ? 0 : 32768;
  std::ranges::transform(pulled_, stream.begin(), [scale](float sample) {
    return static_cast<std::int16_t>(std::fmin(std::fmax(sample * scale, -32768.0f), 32767.0f));
  });
  return true;
}

bool FfplayRun::SetPlays(int plays) {
  std::lock_guard lock(mutex_);
  if (plays >= 0) plays_ = plays;
  return plays >= 0;
}

bool FfplayRun::TogglePause() {
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  Hold();
  paused_ = !paused_;
  steps_ = 0;
  if (!paused_ && held_ >= end_) Seek(begin_);
  return true;
}

bool FfplayRun::ToggleMute() {
  std::lock_guard lock(mutex_);
  muted_ = !muted_;
  return true;
}

bool FfplayRun::Step() {
  std::lock_guard lock(mutex_);
  if (!hasPicture_) return false;
  Hold();
  paused_ = true;
  // Steps are counted, not carried out here, because the next frame may not be decoded yet.
  // `ServePicture` takes one off once it is.
  ++steps_;
  return true;
}

bool FfplayRun::CycleTrack(int kind) {
  std::lock_guard lock(mutex_);
  if (kind == FfplayLibrary::kVideo && hasPicture_) {
    videoTrack_ = (videoTrack_ + 1) % info_.videoTracks;
    pictureStale_ = true;
  } else if (kind == FfplayLibrary::kAudio && options_.sound && info_.audioTracks > 0) {
    audioTrack_ = (audioTrack_ + 1) % info_.audioTracks;
    soundStale_ = true;
  } else {
    return false;
  }
  changed_.notify_one();
  return true;
}

bool FfplayRun::SeekTo(double fraction) {
  std::lock_guard lock(mutex_);
  return Seek(fraction * info_.duration);
}

bool FfplayRun::SeekBy(double seconds) {
  std::lock_guard lock(mutex_);
  return Seek(Position() + seconds);
}

bool FfplayRun::SeekChapter(int chapters) {
  std::lock_guard lock(mutex_);
  // The last chapter that starts at or before the position, or -1 before the first. With chapters
  // at 0, 60 and 120 and the position at 75 this is 1, so +1 seeks to 120 and -1 to 0.
  const std::int64_t current =
      std::ranges::upper_bound(info_.chapters, Position()) - info_.chapters.begin() - 1;
  const std::int64_t target = std::max<std::int64_t>(0, current + chapters);
  return target < std::ssize(info_.chapters) && Seek(info_.chapters[target]);
}

Result<> FfplayRun::Open(Lock& lock) {
  lock.unlock();
  auto opened = opener_.Open({.path = options_.input});
  lock.lock();
  if (!opened) return opened.error();
  decoder_ = std::move(*opened);
  info_ = decoder_->info();
  hasPicture_ = options_.picture && info_.videoTracks > 0;
  soundStale_ = options_.sound && info_.audioTracks > 0;
  if (!hasPicture_ && !soundStale_) return Error{"There is no stream to play."};
  held_ = begin_ = std::min(options_.start, info_.duration);
  end_ = std::min(info_.duration, begin_ + options_.length.value_or(HUGE_VAL));
  open_ = true;
  return {};
}

void FfplayRun::OpenSound(Lock& lock) {
  auto sound = std::make_unique<SoundStream>(opener_, MediaSource{.path = options_.input}, output_.format,
                                             audioTrack_);
  sound->Read(std::llround(Position() * output_.format.sampleRate), {});
  sound_.swap(sound);
  lock.unlock();
  sound.reset();  // waits for its thread, which the audio thread must not
  lock.lock();
}

// Does one thing a call, in order of urgency: show the right frame, fill a new buffer, decode the
// next frame, take a step. Returning true sends `Play` round again, which notices a stop in
// between.
Result<bool> FfplayRun::ServePicture(Lock& lock) {
  if (!hasPicture_) return false;
  if (std::exchange(pictureStale_, false)) {
    decoder_->SelectVideoTrack(videoTrack_);
    info_.size = decoder_->info().size;
    info_.rotation = decoder_->info().rotation;
    shown_ = ahead_ = {};
  }
  for (VideoFrame* frame : {&shown_, &ahead_}) {
    if (buffer_ && frame->bitmap && frame->bitmap->size() != bufferSize_) *frame = {};
  }
  // The frame that begins just at the end is not part of what is played.
  const double now = std::min(Position(), std::max(begin_, end_ - 0.5 / info_.frameRate));
  const bool hasNext = std::isfinite(shown_.until);
  if (!shown_.ShowsAt(now)) {
    if (auto decoded = ahead_.ShowsAt(now) ? Result<>() : DecodeAhead(now, lock); !decoded)
      return decoded.error();
    shown_ = ahead_;
    Publish(lock);
  } else if (!published_) {
    Publish(lock);
  } else if (hasNext && !ahead_.ShowsAt(shown_.until)) {
    if (auto decoded = DecodeAhead(shown_.until, lock); !decoded) return decoded.error();
  } else if (steps_ > 0) {
    --steps_;
    if (hasNext) Seek(std::max(ahead_.time, ahead_.from));
  } else {
    return false;
  }
  return true;
}

Result<> FfplayRun::DecodeAhead(double seconds, Lock& lock) {
  const FrameOptions options{.upright = true, .size = bufferSize_};
  lock.unlock();
  auto frame = decoder_->FrameAt(seconds, options);
  lock.lock();
  if (!frame) return frame.error();
  ahead_ = std::move(*frame);
  return {};
}

void FfplayRun::Publish(Lock& lock) {
  // This copy of the pointer keeps the buffer alive if `SetVideoBuffer` replaces it while the rows
  // are written. `published_` is set before the lock is released, so that such a call can clear it
  // again.
  const auto buffer = buffer_;
  published_ = true;
  if (!buffer || shown_.bitmap->size() != bufferSize_) return;
  const Bitmap& picture = *shown_.bitmap;  // only this thread replaces it
  lock.unlock();
  {
    std::lock_guard bufferLock(buffer->mutex);
    buffer->frame.resize(picture.bytes().size());
    const std::size_t rowBytes = sizeof(Rgba) * picture.width();
    for (int y = 0; y < picture.height(); ++y) {
      const int place = output_.bottomRowFirst ? picture.height() - 1 - y : y;
      std::ranges::copy(picture.bytes().subspan(y * rowBytes, rowBytes), &buffer->frame[place * rowBytes]);
    }
    buffer->fresh = true;
  }
  // Called with neither mutex held, so that it may call back into the run.
  if (buffer->written) buffer->written();
  lock.lock();
}

bool FfplayRun::ReachEnd() {
  // An empty part is not repeated, as it would start over without end. Three plays count down 3,
  // 2, 1, and the third ends below; 0 never counts down.
  if (plays_ != 1 && end_ > begin_) {
    if (plays_ > 1) --plays_;
    return Seek(begin_);
  }
  Hold();
  paused_ = true;
  return !options_.autoExit;
}

double FfplayRun::Position() const {
  return std::min(end_, held_ + (runningSince_ ? clock_.Now() - *runningSince_ : 0));
}

// Takes the position before dropping the clock reading that it depends on. `Play` starts the clock
// again unless paused, once the picture is ready; until then `Pull` gives nothing.
void FfplayRun::Hold() {
  held_ = Position();
  runningSince_.reset();
  pulledTo_.reset();
  changed_.notify_one();
}

bool FfplayRun::Seek(double seconds) {
  // `clamp` would let a NaN through, and it would then spoil the positions that follow.
  if (!open_ || std::isnan(seconds)) return false;
  Hold();
  held_ = std::clamp(seconds, begin_, end_);
  if (sound_) sound_->Read(std::llround(held_ * output_.format.sampleRate), {});
  return true;
}

}  // namespace velmix
