#pragma once

#include "engine/base/handle.h"
#include "engine/image/texture.h"

namespace velmix {

class AudioSource;
class Camera;

/// One thing that a capture records, which becomes one input of FFmpeg.
struct CaptureSource {
  enum class SourceType {
    Video_GameView,
    Video_Camera,
    Video_RenderTexture,
    Audio_AudioListener,
    Audio_AudioSource,
  };

  bool isVideo() const { return Type <= SourceType::Video_RenderTexture; }
  /// The size at which a screen or a camera of size `base` is recorded.
  Size FrameSize(Size base) const;

  SourceType Type = SourceType::Video_GameView;
  /// A side below 1 follows from the other, in proportion. A render texture keeps its own size.
  int Width = -1;
  int Height = 480;
  float FrameRate = 30;
  Handle<Camera> SourceCamera;
  TexturePtr SourceRenderTexture;
  Handle<AudioSource> SourceAudio;
  /// The audio source is recorded, but not heard.
  bool Mute = false;
};

}  // namespace velmix
