#pragma once

#include "desktop/media/frame_converter.h"
#include "desktop/media/track_decoder.h"

namespace velmix {

/// Finds the frame on display at a time. It decodes one frame further, since only that tells when this one
/// ends, and converts none that it passes.
class VideoTrack {
 public:
  VideoTrack(Demuxer& demuxer, int stream, const MediaInfo& info);

  Result<VideoFrame> FrameAt(double seconds, const FrameOptions& options);

 private:
  bool SeekIsQuicker(double seconds) const;
  Result<> Restart(double seconds);
  /// Makes the next frame the current one.
  Result<> Advance();

  Demuxer& demuxer_;
  const int stream_;
  const MediaInfo& info_;
  /// How long before its timestamp a frame counts as on display.
  const double lead_;
  TrackDecoder decoder_;
  FrameConverter converter_;

  Owned<AVFrame> current_ = Own(av_frame_alloc());
  Owned<AVFrame> next_ = Own(av_frame_alloc());
  /// The times of `current_`.
  VideoFrame times_;
  /// False until the first read, and after a failure.
  bool positioned_ = false;
};

}  // namespace velmix
