#pragma once

#include "bridge/extensions/player/frame_queue.h"
#include "bridge/extensions/player/player_audio.h"
#include "bridge/extensions/player/player_command.h"
#include "bridge/extensions/player/sample_queue.h"

namespace velmix {

/// A stream that a run serves: frames and their target, or else samples and their tap.
struct FfmpegPlayerCommand::Output {
  std::optional<FrameQueue> frames;
  Handle<FfmpegPlayerVideoTexture> target;
  bool stopPerFrame = false;

  std::optional<SampleQueue> samples;
  Handle<FfmpegPlayerAudio> tap;
};

}  // namespace velmix
