/*
 * Makes clips from samples at hand, or loads them by decoding in the background. Both loaders wrap
 * their input in a MediaSource and meet in Decode, which reads chunk after chunk for a whole clip
 * and a single chunk for a streamed one. A loaded clip keeps its source even when it holds its
 * samples, so it can be decoded again in another format.
 */
#include "engine/media/audio_clip.h"

#include <cmath>

#include "engine/engine.h"

namespace velmix {
namespace {

constexpr std::size_t kChunkFrames = 1 << 16;
/// 23 minutes of stereo.
constexpr std::size_t kMostSamplesHeld = 1 << 27;

Result<AudioClipPtr> Decode(const MediaOpener& opener, const MediaSource& file, ClipLoading loading) {
  auto opened = opener.Open(file);
  if (!opened) return opened.error();
  MediaDecoder& decoder = **opened;
  AudioClip clip{.format = decoder.info().audio, .file = file};

  // A streamed clip is begun too, to find out now what can't be played later.
  std::vector<float> chunk(kChunkFrames * clip.format.channels);
  for (bool more = true; more;) {
    const auto count = decoder.ReadSamples(clip.frames, clip.format, chunk);
    if (!count) return count.error();
    // `frames` is both the count so far and the position of the next read. A full stereo chunk of
    // 131072 samples adds 65536.
    clip.frames += static_cast<std::int64_t>(*count) / clip.format.channels;
    // A chunk that is not filled marks the end of the sound.
    more = *count == chunk.size();
    if (loading == ClipLoading::kStreamed) {
      // A full first chunk shows only that there may be more, so the length comes from the stated
      // duration. A shorter one has already given the exact length.
      if (more) clip.frames = std::llround(decoder.info().duration * clip.format.sampleRate);
      break;
    }
    if (clip.samples.size() + *count > kMostSamplesHeld) return Error{"The sound is too long."};
    clip.samples.insert(clip.samples.end(), chunk.data(), chunk.data() + *count);
  }
  if (clip.frames == 0) return Error{"The file has no sound."};
  return std::make_shared<const AudioClip>(std::move(clip));
}

Future<Result<AudioClipPtr>> Load(Engine& engine, MediaSource file, ClipLoading loading) {
  // The opener is captured by reference and must outlive the work.
  return engine.InBackground([&opener = engine.mediaOpener(), file = std::move(file), loading] {
    return Decode(opener, file, loading);
  });
}

}  // namespace

AudioClipPtr MakeAudioClip(AudioFormat format, std::vector<float> samples) {
  const std::int64_t frames = std::ssize(samples) / format.channels;
  return std::make_shared<const AudioClip>(AudioClip{format, frames, std::move(samples)});
}

AudioClipPtr MakeSilentClip(AudioFormat format, std::int64_t frames) {
  return std::make_shared<const AudioClip>(AudioClip{format, frames});
}

Future<Result<AudioClipPtr>> LoadAudioClip(Engine& engine, std::string path, ClipLoading loading) {
  return Load(engine, {.path = std::move(path)}, loading);
}

Future<Result<AudioClipPtr>> LoadAudioClip(Engine& engine, Bytes file, ClipLoading loading) {
  return Load(engine, {.bytes = std::make_shared<const Bytes>(std::move(file))}, loading);
}

}  // namespace velmix
