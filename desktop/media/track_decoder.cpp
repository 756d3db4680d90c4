#include "desktop/media/track_decoder.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>

namespace velmix {
namespace {

/// Each thread holds frames of its own, and four decode faster than any encoder takes them.
constexpr unsigned kMostVideoThreads = 4;

}  // namespace

Result<bool> TrackDecoder::Restart(double seconds, AVFrame& frame) {
  if (auto opened = OpenCodec(); !opened) return opened.error();
  // Formats without an index land only near the time, and B-frames shift it, so go back until it fits.
  for (double back = 0;; back = std::max(0.5, 2 * back)) {
    restartedAtStart_ = seconds - back <= 0 || !demuxer_.Seek(stream_, seconds - back);
    if (restartedAtStart_ && !demuxer_.atStart()) {
      if (auto rewound = demuxer_.Rewind(); !rewound) return rewound.error();
    }
    avcodec_flush_buffers(codec_.get());
    awaitingKey_ = true;
    timed_ = false;
    keyTimestamp_ = AV_NOPTS_VALUE;
    nextTime_ = 0;
    step_ = 0;
    auto decoded = Next(frame);
    if (!decoded || restartedAtStart_ || (*decoded && timed_ && time_ <= seconds)) return decoded;
  }
}

Result<bool> TrackDecoder::Next(AVFrame& frame) {
  while (true) {
    const int code = avcodec_receive_frame(codec_.get(), &frame);
    if (code == AVERROR_EOF) return false;
    if (code == AVERROR(EAGAIN)) {
      if (auto fed = Feed(); !fed) return fed.error();
    } else if (code < 0) {
      if (isVideo() || code != AVERROR_INVALIDDATA) return Damaged(code);
    } else if (frame.pts == AV_NOPTS_VALUE || frame.pts >= keyTimestamp_) {
      break;  // earlier ones refer to frames before the seek
    }
  }
  const double before = time_;
  const bool followsTimed = timed_;
  timed_ = frame.best_effort_timestamp != AV_NOPTS_VALUE;
  time_ = timed_ ? demuxer_.ToSeconds(stream_, frame.best_effort_timestamp) : nextTime_;
  if (timed_ && followsTimed && time_ > before) step_ = time_ - before;
  const double tick = av_q2d(demuxer_.stream(stream_).time_base);
  // The frames that a decoder gives out at the end, after those that it held back, may have no time: they
  // keep the pace of the frames before them, which a packet's duration may not tell.
  const double duration = step_ > 0 ? step_ : static_cast<double>(frame.pkt_duration) * tick;
  nextTime_ = time_ + (isVideo() ? duration : static_cast<double>(frame.nb_samples) / frame.sample_rate);
  return true;
}

std::vector<double> TrackDecoder::FrameTimes(double seconds) {
  std::vector<double> times;
  if (auto opened = OpenCodec(); !opened) return times;
  // Only the times are wanted, not the pictures.
  codec_->skip_loop_filter = AVDISCARD_ALL;
  codec_->skip_idct = AVDISCARD_ALL;
  const Owned<AVFrame> frame = Own(av_frame_alloc());
  // As in the packets' list, a damaged frame ends it early.
  for (Result<bool> decoded = Restart(0, *frame); decoded && *decoded && time_ <= seconds;
       decoded = Next(*frame)) {
    times.push_back(time_);
  }
  std::ranges::sort(times);
  return times;
}

Result<> TrackDecoder::OpenCodec() {
  if (codec_) return {};
  const AVStream& stream = demuxer_.stream(stream_);
  const AVCodec* kind = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!kind)
    return Error{fmt::format("There is no decoder for {}.", avcodec_get_name(stream.codecpar->codec_id))};
  auto codec = Own(avcodec_alloc_context3(kind));
  int code = avcodec_parameters_to_context(codec.get(), stream.codecpar);
  codec->pkt_timebase = stream.time_base;
  codec->max_pixels = Bitmap::kMaxPixels;
  if (kind->type == AVMEDIA_TYPE_VIDEO) {
    codec->thread_count =
        static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostVideoThreads));
  }
  if (code >= 0) code = avcodec_open2(codec.get(), kind, nullptr);
  if (code < 0) return LibavError("The file can't be decoded", code);
  codec_ = std::move(codec);
  return {};
}

Result<> TrackDecoder::Feed() {
  const auto more = demuxer_.Read(stream_, *packet_);
  if (!more) return more.error();
  if (isVideo()) {
    const bool ending = !*more || (packet_->flags & AV_PKT_FLAG_CORRUPT);
    if (ending && !awaitingKey_ && demuxer_.EndedEarly()) return CutOff();
    if (*more && awaitingKey_) {
      if (!(packet_->flags & AV_PKT_FLAG_KEY)) return {};
      awaitingKey_ = false;
      if (!restartedAtStart_) keyTimestamp_ = packet_->pts;
    }
  }
  if (*more && packet_->size == 0) return {};  // the codec would take it for the end
  const int code = avcodec_send_packet(codec_.get(), *more ? packet_.get() : nullptr);
  if (code < 0 && *more && !isVideo()) return {};
  return code < 0 ? Damaged(code) : Result<>();
}

}  // namespace velmix
