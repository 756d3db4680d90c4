/*
 * Keeps a short queue of decoded frames between a caller, who asks by time, and a decoding thread.
 * `At` notes the time, drops frames that are over and wakes the thread. `Decode` fetches the asked
 * time or the frame after the queue, and calls `arrived_` if the last `At` went without its frame.
 * The mutex is released while the decoder works.
 */
#include "engine/media/frame_stream.h"

#include <algorithm>
#include <cmath>

namespace velmix {
namespace {

/// With the one on display. Each is 8 MB at 1080p.
constexpr std::size_t kFramesHeld = 3;

}  // namespace

FrameStream::FrameStream(const MediaOpener& opener, MediaSource source, FrameOptions options,
                         std::function<void()> arrived)
    : options_(options),
      arrived_(std::move(arrived)),
      thread_(opener, std::move(source), mutex_,
              {.begin = std::bind_front(&FrameStream::Begin, this),
               .wanted = std::bind_front(&FrameStream::Wanted, this),
               .step = std::bind_front(&FrameStream::Decode, this),
               .failed = [this](Error error) {
                 // The thread has ended, so the error holds for whatever time is asked for.
                 failure_ = {-HUGE_VAL, std::move(error)};
                 arrived_();
               }}) {}

Result<VideoFrame> FrameStream::At(double seconds) {
  std::lock_guard lock(mutex_);
  asked_ = seconds;
  while (frames_.size() > 1 && frames_.front().until <= seconds) frames_.pop_front();
  if (Wanted()) thread_.Notify();
  starved_ = frames_.empty() || !frames_.front().ShowsAt(seconds);
  if (starved_ && failure_ && seconds >= failure_->time) return failure_->error;
  return frames_.empty() ? VideoFrame{} : frames_.front();
}

MediaInfo FrameStream::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

Result<> FrameStream::Begin(MediaDecoder& decoder, DecoderThread::Lock& lock) {
  info_ = decoder.info();
  lock.unlock();
  auto whole = decoder.CheckWhole();
  lock.lock();
  return whole;
}

bool FrameStream::Behind() const { return frames_.empty() || asked_ < frames_.front().from; }

bool FrameStream::Wanted() const {
  // After a failure only an earlier time is tried, or the same spot would be decoded over and
  // over.
  if (failure_) return asked_ < failure_->time && (Behind() || asked_ >= frames_.back().until);
  return Behind() || (frames_.size() < kFramesHeld && std::isfinite(frames_.back().until));
}

Result<> FrameStream::Decode(MediaDecoder& decoder, DecoderThread::Lock& lock) {
  // The goal is kept even if another time is asked for meanwhile, or a scrub would never show a picture.
  const bool behind = Behind();
  // With the last held frame ending at 0.12, a request for 0.05 fetches 0.12, and one for 0.5
  // skips straight to 0.5.
  const double goal = behind ? asked_ : std::max(asked_, frames_.back().until);
  failure_.reset();
  lock.unlock();
  auto frame = decoder.FrameAt(goal, options_);
  lock.lock();
  if (frame) {
    if (behind) frames_.clear();
    frames_.push_back(std::move(*frame));
  } else {
    failure_ = {goal, frame.error()};
  }
  if (starved_) arrived_();
  // A failed read is kept in `failure_` and not returned, which would end the thread and with it
  // any seek back.
  return {};
}

}  // namespace velmix
