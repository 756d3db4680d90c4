/*
 * Finds the frame on display at a time by decoding onward, or by restarting where the time lies
 * before the current frame or a seek looks quicker. The decoder runs one frame ahead: `next_`
 * holds what it gave last, and `current_` is shown from `times_.from` until `times_.until`.
 */
#include "desktop/media/video_track.h"

#include <algorithm>
#include <cmath>

namespace velmix {
namespace {

/// Up to here, decoding on is always quicker than a seek.
constexpr double kNearSeconds = 0.5;
/// From here on an index that shows no key frame on the way is more likely incomplete.
constexpr double kFarSeconds = 10;

}  // namespace

VideoTrack::VideoTrack(Demuxer& demuxer, int stream, const MediaInfo& info)
    : demuxer_(demuxer),
      stream_(stream),
      info_(info),
      lead_(DisplayLead(info.frameRate)),
      decoder_(demuxer, stream) {}

Result<VideoFrame> VideoTrack::FrameAt(double seconds, const FrameOptions& options) {
  // Put this way round, the test turns NaN into 0 as well.
  if (!(seconds > 0)) seconds = 0;
  Result<> step;
  if (!positioned_ || seconds < times_.from || SeekIsQuicker(seconds)) step = Restart(seconds);
  while (step && seconds >= times_.until && std::isfinite(times_.until)) step = Advance();
  positioned_ = static_cast<bool>(step);
  if (!step) return step.error();

  auto bitmap = converter_.Convert(*current_, info_, options);
  if (!bitmap) return bitmap.error();
  VideoFrame frame = times_;
  frame.bitmap = Share(std::move(*bitmap));
  return frame;
}

bool VideoTrack::SeekIsQuicker(double seconds) const {
  const double distance = seconds - times_.until;
  if (!(distance > kNearSeconds)) return false;
  if (distance > kFarSeconds) return true;
  const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(
      &demuxer_.stream(stream_), demuxer_.ToTimestamp(stream_, seconds), AVSEEK_FLAG_BACKWARD);
  // With the current frame ending at 2 s, a key frame at 2.1 s saves too little decoding to be
  // worth a seek, and one at 2.3 s is worth it.
  return !key || demuxer_.ToSeconds(stream_, key->timestamp) > times_.until + kNearSeconds / 2;
}

Result<> VideoTrack::Restart(double seconds) {
  const auto decoded = decoder_.Restart(seconds > 0 ? std::min(seconds + lead_, info_.duration) : 0, *next_);
  if (!decoded) return decoded.error();
  if (!*decoded) return demuxer_.EndedEarly() ? CutOff() : Error{"The video has no frames."};
  // Not later than what was asked for, whatever the rounding.
  times_.until = decoder_.restartedAtStart() ? -HUGE_VAL : std::min(seconds, decoder_.time() - lead_);
  return Advance();
}

// The decoder's time must be read before `Next` moves it on. A frame whose time goes back gets an
// empty span, not a negative one, and the last frame lasts for ever, which also ends the loop in
// `FrameAt`.
Result<> VideoTrack::Advance() {
  current_.swap(next_);
  times_.time = decoder_.time();
  times_.from = times_.until;
  const auto decoded = decoder_.Next(*next_);
  if (!decoded) return decoded.error();
  times_.until = *decoded ? std::max(times_.from, decoder_.time() - lead_) : HUGE_VAL;
  return {};
}

}  // namespace velmix
