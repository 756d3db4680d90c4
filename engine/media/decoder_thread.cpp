/*
 * Runs its owner's decoding job on a thread: it opens the file, calls `begin` once, then `step`
 * whenever `wanted` says so. An error or exception ends the loop and reaches `failed`, unless a
 * stop was asked for.
 */
#include "engine/media/decoder_thread.h"

namespace velmix {

DecoderThread::DecoderThread(const MediaOpener& opener, MediaSource source, std::mutex& mutex, Job job)
    : mutex_(mutex), job_(std::move(job)) {
  thread_ = std::thread([this, &opener, source = std::move(source)] {
    Result<> outcome;
    try {
      outcome = Run(opener, source);
    } catch (const std::exception& exception) {
      outcome = Error{exception.what()};
    }
    std::lock_guard lock(mutex_);
    if (!outcome && !stopping_) job_.failed(outcome.error());
  });
}

DecoderThread::~DecoderThread() {
  {
    // The lock must be gone before the join, since the thread needs the mutex to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (decoder_) decoder_->Abort();
  }
  Notify();
  thread_.join();
}

Result<> DecoderThread::Run(const MediaOpener& opener, const MediaSource& source) {
  auto opened = opener.Open(source);
  if (!opened) return opened.error();
  Lock lock(mutex_);
  // While the file was opening, the destructor had no decoder to abort, so the stop is noticed
  // here.
  if (stopping_) return {};
  decoder_ = std::move(*opened);
  if (auto begun = job_.begin(*decoder_, lock); !begun) return begun;
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || job_.wanted(); });
    if (stopping_) return {};
    if (auto stepped = job_.step(*decoder_, lock); !stepped) return stepped;
  }
}

}  // namespace velmix
