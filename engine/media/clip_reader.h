#pragma once

#include "engine/media/audio_clip.h"
#include "engine/media/sample_reader.h"

namespace velmix {

/// Reads a clip that is held whole, or a silent one. Another rate is interpolated linearly, and missing
/// channels repeat those that there are.
class ClipReader final : public SampleReader {
 public:
  ClipReader(AudioClipPtr clip, AudioFormat format) : clip_(std::move(clip)), format_(format) {}

  Count Read(std::int64_t first, std::span<float> samples) override;

 private:
  AudioClipPtr clip_;
  AudioFormat format_;
};

}  // namespace velmix
