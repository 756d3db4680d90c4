#pragma once

#include "desktop/media/demuxer.h"

namespace velmix {

/// Turns the packets of one stream into frames, in the order of presentation.
class TrackDecoder {
 public:
  TrackDecoder(Demuxer& demuxer, int stream) : demuxer_(demuxer), stream_(stream) {}

  /// Starts afresh, and decodes a first frame that lies at or before that time, if the stream has one so
  /// early. False if it has no frames at all.
  Result<bool> Restart(double seconds, AVFrame& frame);
  /// False at the end. A picture that can't be decoded is an error; such sound is passed over.
  Result<bool> Next(AVFrame& frame);

  /// When the frame that came last begins. One without a timestamp follows the one before.
  double time() const { return time_; }
  /// No frame comes before the one that `Restart` gave.
  bool restartedAtStart() const { return restartedAtStart_; }

  /// When the frames begin as they are decoded from the start, in order: those of the first `seconds`. Slower
  /// than `Demuxer::FrameTimes`, and the same where every packet has its presentation time.
  std::vector<double> FrameTimes(double seconds);

 private:
  Result<> OpenCodec();
  Result<> Feed();
  bool isVideo() const { return codec_->codec_type == AVMEDIA_TYPE_VIDEO; }

  Demuxer& demuxer_;
  const int stream_;
  Owned<AVCodecContext> codec_;
  Owned<AVPacket> packet_ = Own(av_packet_alloc());
  double time_ = 0;
  double nextTime_ = 0;
  /// Between the last two frames that had their times.
  double step_ = 0;
  bool timed_ = false;
  bool restartedAtStart_ = true;
  bool awaitingKey_ = true;
  std::int64_t keyTimestamp_ = AV_NOPTS_VALUE;
};

inline Error Damaged(int code) { return LibavError("The video is damaged", code); }

}  // namespace velmix
