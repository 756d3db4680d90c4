#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/media_decoder.h"
#include "engine/scene/future.h"

namespace velmix {

class Engine;

/// A sound for an `AudioSource`. It is shared as an `AudioClipPtr` and never changes, so any thread may read
/// it.
struct AudioClip {
  AudioFormat format;
  /// Its length in sample frames.
  std::int64_t frames = 0;
  /// Every sample, for a clip that is held whole. A clip with neither samples nor a file is silence.
  std::vector<float> samples;
  /// Where it is decoded from while it plays.
  std::optional<MediaSource> file;

  double length() const { return static_cast<double>(frames) / format.sampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeAudioClip(AudioFormat format, std::vector<float> samples);

/// Holds nothing: for a source whose sound an `AudioFilter` writes.
AudioClipPtr MakeSilentClip(AudioFormat format, std::int64_t frames);

enum class ClipLoading {
  /// Decoded bit by bit while it plays. `samples` stays empty.
  kStreamed,
  /// Decoded into `samples` at once, in the file's own format.
  kWhole,
};

/// Decodes on another thread. Fails for what holds no sound that can be decoded.
///
///     Result<AudioClipPtr> clip = co_await LoadAudioClip(engine(), std::move(download),
///     ClipLoading::kStreamed);
Future<Result<AudioClipPtr>> LoadAudioClip(Engine& engine, std::string path, ClipLoading loading);
Future<Result<AudioClipPtr>> LoadAudioClip(Engine& engine, Bytes file, ClipLoading loading);

}  // namespace velmix
