#pragma once

#include <vector>

#include "desktop/media/track_decoder.h"

namespace velmix {

/// The samples of a stream by position, in one format.
class AudioTrack {
 public:
  AudioTrack(Demuxer& demuxer, int stream, AudioFormat format) : format_(format), decoder_(demuxer, stream) {}

  AudioFormat format() const { return format_; }

  /// See `MediaDecoder::ReadSamples`.
  Result<std::size_t> Read(std::int64_t first, std::span<float> samples);

 private:
  /// Replaces the held samples with what `decoded` says has come: a frame, or the end.
  Result<> Take(const Result<bool>& decoded);
  Result<> OpenResampler();
  std::int64_t heldEnd() const { return heldFirst_ + std::ssize(held_) / format_.channels; }

  const AudioFormat format_;
  TrackDecoder decoder_;
  Owned<AVFrame> frame_ = Own(av_frame_alloc());
  Owned<SwrContext> resampler_;
  /// What the resampler was made for.
  AudioFormat input_;
  int inputSampleFormat_ = -1;

  std::vector<float> held_;
  std::int64_t heldFirst_ = 0;
  /// Where the last read ended, or -1 if the next has to seek.
  std::int64_t cursor_ = -1;
  bool ended_ = false;
};

}  // namespace velmix
