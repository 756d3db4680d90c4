#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/media/decoder_thread.h"

namespace velmix {

/// The frames of a video, decoded and converted on another thread a few ahead of the time that was last asked
/// for. No call waits for the decoder. Use it from one thread at a time.
class FrameStream {
 public:
  /// `arrived` is called on the decoding thread when there is news for a caller that came too early, or that
  /// waits for the file to open. It must not call back.
  FrameStream(const MediaOpener& opener, MediaSource source, FrameOptions options,
              std::function<void()> arrived);

  /// The frame on display at that time if it is decoded, or else the nearest that is: see `ShowsAt`. It has
  /// no bitmap before the first one is there. An error that lies further on is kept until its time is asked
  /// for.
  Result<VideoFrame> At(double seconds);

  /// Known once a frame has come.
  MediaInfo info() const;

 private:
  struct Failure {
    double time;
    Error error;
  };

  Result<> Begin(MediaDecoder& decoder, DecoderThread::Lock& lock);
  bool Wanted() const;
  bool Behind() const;
  Result<> Decode(MediaDecoder& decoder, DecoderThread::Lock& lock);

  const FrameOptions options_;
  const std::function<void()> arrived_;

  mutable std::mutex mutex_;
  MediaInfo info_;
  /// In order of time, the one on display first.
  std::deque<VideoFrame> frames_;
  std::optional<Failure> failure_;
  double asked_ = 0;
  bool starved_ = true;

  DecoderThread thread_;
};

}  // namespace velmix
