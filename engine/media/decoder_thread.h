#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/media/media_decoder.h"

namespace velmix {

/// A thread that opens a file and then decodes whenever its owner has room for more. Destroying it aborts the
/// decoder and joins, so it is its owner's last member.
class DecoderThread {
 public:
  using Lock = std::unique_lock<std::mutex>;

  /// Each is called on the thread, with `mutex` held by the lock that it is given.
  struct Job {
    /// Once, before the others. It may unlock while it uses the decoder.
    std::function<Result<>(MediaDecoder&, Lock&)> begin;
    std::function<bool()> wanted;
    /// One piece of work. It unlocks while it uses the decoder.
    std::function<Result<>(MediaDecoder&, Lock&)> step;
    /// Opening, `begin` or `step` failed or threw. The thread has ended.
    std::function<void(Error)> failed;
  };

  DecoderThread(const MediaOpener& opener, MediaSource source, std::mutex& mutex, Job job);
  ~DecoderThread();

  /// The answer of `wanted` may have changed.
  void Notify() { changed_.notify_one(); }

 private:
  Result<> Run(const MediaOpener& opener, const MediaSource& source);

  std::mutex& mutex_;
  Job job_;
  std::condition_variable changed_;
  std::unique_ptr<MediaDecoder> decoder_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace velmix
