/*
 * Converts a clip held in memory to the reader's format, finding each output frame's place in the
 * clip from its index alone, so reads may come in any order.
 */
#include "engine/media/clip_reader.h"

#include <algorithm>
#include <cmath>

namespace velmix {

SampleReader::Count ClipReader::Read(std::int64_t first, std::span<float> samples) {
  const auto [rate, channels] = clip_->format;
  const auto sample = [&clip = *clip_](std::int64_t frame, int channel) {
    // Past the end the last frame is repeated, so that it has something to be interpolated with.
    const std::int64_t index = std::min(frame, clip.frames - 1) * clip.format.channels + channel;
    return index < std::ssize(clip.samples) ? clip.samples[index] : 0.0f;
  };
  std::size_t count = 0;
  for (std::int64_t frame = first; count < samples.size(); ++frame) {
    // From 22050 to 44100 Hz, output frame 3 gives 66150 / 44100: clip frame 1 and a share of 0.5.
    const std::int64_t before = frame * rate / format_.sampleRate;
    if (before >= clip_->frames) return {count, true};
    const float share =
        static_cast<float>(frame * rate % format_.sampleRate) / static_cast<float>(format_.sampleRate);
    for (int channel = 0; channel < format_.channels; ++channel) {
      samples[count++] =
          std::lerp(sample(before, channel % channels), sample(before + 1, channel % channels), share);
    }
  }
  return {count, false};
}

}  // namespace velmix
