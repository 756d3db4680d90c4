/*
 * Turns a stream's decoded frames into interleaved float samples of one format, addressed by
 * position. Read copies from the one block that Take last converted, and calls Take again whenever
 * the position passes its end; Take numbers the block, and OpenResampler fits the resampler to the
 * frame. A null resampler_ marks a fresh start after a seek, so the next block takes its position
 * from the decoder's time and not from the block before.
 */
#include "desktop/media/audio_track.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace velmix {
namespace {

/// A codec needs a few packets after a seek before its output is right.
constexpr double kRunUpSeconds = 0.25;
/// Timestamps that run ahead of the samples by less are rounding, and by more a gap.
constexpr double kGapSeconds = 0.04;

}  // namespace

Result<std::size_t> AudioTrack::Read(std::int64_t first, std::span<float> samples) {
  // Taken out here and set again only on success, so a read that fails midway makes the next one
  // seek.
  const std::int64_t cursor = std::exchange(cursor_, -1);
  // Going back needs a seek; a skip forward of up to two seconds, 96000 positions at 48000 Hz, is
  // decoded through instead.
  if (cursor < 0 || first < cursor || first > cursor + 2 * std::int64_t{format_.sampleRate}) {
    resampler_.reset();
    const double seconds = static_cast<double>(first) / format_.sampleRate;
    if (auto taken = Take(decoder_.Restart(seconds - kRunUpSeconds, *frame_)); !taken) return taken.error();
  }

  const std::int64_t end = first + std::ssize(samples) / format_.channels;
  std::int64_t at = first;
  while (at < end) {
    float* out = samples.data() + (at - first) * format_.channels;
    std::int64_t count = 0;
    // Positions before the held block, as after a gap, come out as silence.
    if (at < heldFirst_) {
      count = std::min(end, heldFirst_) - at;
      std::fill_n(out, count * format_.channels, 0.0f);
    } else if (at < heldEnd()) {
      count = std::min(end, heldEnd()) - at;
      std::copy_n(held_.data() + (at - heldFirst_) * format_.channels, count * format_.channels, out);
    } else if (ended_) {
      break;
    } else if (auto taken = Take(decoder_.Next(*frame_)); !taken) {
      return taken.error();
    }
    at += count;
  }
  cursor_ = at;
  return static_cast<std::size_t>((at - first) * format_.channels);
}

Result<> AudioTrack::Take(const Result<bool>& decoded) {
  if (!decoded) return decoded.error();
  ended_ = !*decoded;
  // Worked out before held_ is cleared, since heldEnd() counts its samples.
  heldFirst_ = resampler_ ? heldEnd() : 0;
  held_.clear();
  if (!ended_) {
    const std::int64_t stamped = std::llround(decoder_.time() * format_.sampleRate);
    // At 48000 Hz a stamp more than 1920 positions ahead moves the block there; a smaller lead, or
    // a stamp that lies behind, keeps the blocks contiguous.
    const bool afterGap = static_cast<double>(stamped - heldFirst_) > kGapSeconds * format_.sampleRate;
    if (!resampler_ || afterGap) heldFirst_ = stamped;
    if (auto opened = OpenResampler(); !opened) return opened;
  }
  if (!resampler_) return {};

  // At the end, what the resampler has held back.
  const int given = ended_ ? 0 : frame_->nb_samples;
  const auto** input = ended_ ? nullptr : const_cast<const std::uint8_t**>(frame_->extended_data);
  // An estimate from above, and at least 1 so that the buffer is never empty; the real count trims
  // it below.
  const int room = std::max(1, swr_get_out_samples(resampler_.get(), given));
  held_.resize(static_cast<std::size_t>(room) * format_.channels);
  auto* output = reinterpret_cast<std::uint8_t*>(held_.data());
  const int count = swr_convert(resampler_.get(), &output, room, input, given);
  if (count < 0) return LibavError("The sound can't be converted", count);
  held_.resize(static_cast<std::size_t>(count) * format_.channels);
  return {};
}

Result<> AudioTrack::OpenResampler() {
  const AudioFormat input{frame_->sample_rate, frame_->ch_layout.nb_channels};
  if (resampler_ && input == input_ && frame_->format == inputSampleFormat_) return {};
  input_ = input;
  inputSampleFormat_ = frame_->format;

  AVChannelLayout layout;
  av_channel_layout_default(&layout, format_.channels);
  SwrContext* made = nullptr;
  // With equal channel counts the frame's own layout is kept, so nothing is remixed.
  int code = swr_alloc_set_opts2(&made, input.channels == format_.channels ? &frame_->ch_layout : &layout,
                                 AV_SAMPLE_FMT_FLT, format_.sampleRate, &frame_->ch_layout,
                                 static_cast<AVSampleFormat>(frame_->format), input.sampleRate, 0, nullptr);
  resampler_.reset(made);
  if (code >= 0) {
    // A downmix does not clip, and mono is as loud on each of two speakers as it is in the file.
    av_opt_set_double(made, "rematrix_maxval", 1, 0);
    if (input.channels == 1 && format_.channels == 2)
      av_opt_set_double(made, "rematrix_volume", std::numbers::sqrt2, 0);
    code = swr_init(made);
  }
  return code < 0 ? LibavError("The sound can't be converted", code) : Result<>();
}

}  // namespace velmix
