/*
 * Checks the name and the clip on entry, then encodes and writes the file in the background.
 * Whatever goes wrong travels back as an error through `Save` to `SaveAndReport`, which logs it
 * and picks the event to send.
 */
#include "editor/actions/save_audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/working_files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

constexpr std::uint64_t kHeaderBytes = 44;
constexpr std::uint64_t kSampleBytes = 2;

// Only a whole segment of two dots is refused: "a/../b" fails, "a..b" passes. A zero byte is
// refused because C file functions would end the path there.
bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  const auto segments = Split(name, '/');
  return std::ranges::find(segments, "..") == segments.end();
}

Result<Bytes> EncodeWav(const AudioClip& clip) {
  if (clip.samples.empty() && clip.file) return Error{"A streamed clip can't be saved"};
  const std::uint64_t frameBytes = kSampleBytes * clip.format.channels;
  const std::uint64_t dataBytes = frameBytes * clip.frames;
  const std::uint64_t fileBytes = kHeaderBytes + dataBytes;
  // The header's size fields have 32 bits, and a larger number would lose its upper bytes.
  if (fileBytes > std::numeric_limits<std::uint32_t>::max())
    return Error{"The clip is too long for a WAV file"};

  Bytes file;
  file.reserve(fileBytes);
  const auto tag = [&file](std::string_view text) { file.insert(file.end(), text.begin(), text.end()); };
  // Writes the lowest byte first, as WAV wants it.
  const auto number = [&file](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(value >> 8 * i));
  };
  tag("RIFF");
  // The size leaves out the tag before it and itself. For one second of mono at 44100 Hz, 88200
  // bytes of data, it is 88236.
  number(fileBytes - 8, 4);
  tag("WAVEfmt ");
  number(16, 4);  // the length of this chunk
  number(1, 2);   // PCM
  number(clip.format.channels, 2);
  number(clip.format.sampleRate, 4);
  number(frameBytes * clip.format.sampleRate, 4);
  number(frameBytes, 2);
  number(8 * kSampleBytes, 2);
  tag("data");
  number(dataBytes, 4);
  for (const float sample : clip.samples) {
    // Clamping would let NaN through, and converting that to an integer is undefined.
    const float level = std::isnan(sample) ? 0 : std::clamp(sample, -1.f, 1.f);
    // A level of -1 becomes -32767, whose two low bytes are written as 01 80.
    number(static_cast<std::int16_t>(level * 32767), 2);
  }
  file.resize(fileBytes);  // a clip without samples is silence
  return file;
}

}  // namespace

Routine saveAudio::SaveAndReport() {
  const Result<> saved = co_await Save();
  if (!saved) Log(saved.error());
  co_await NextFrame();
  Send(saved ? done : fail);
  Finish();
}

Task<Result<>> saveAudio::Save() {
  std::string name = *nameAudio;
  if (!*audioClip) co_return Error{"There is no clip to save"};
  if (!StaysInside(name)) co_return Error{"\"" + name + "\" is no name for a file in the app data folder"};
  if (!ToLower(name).ends_with(".wav")) name += ".wav";
  const std::string path = DataPath(engine().folders(), name);
  Log(path);

  // The path and the clip pointer are copied, so the work does not read the action's variables
  // while it runs.
  auto writing = engine().InBackground([path, clip = *audioClip]() -> Result<> {
    const Result<Bytes> file = EncodeWav(*clip);
    return file ? WriteFile(path, *file) : file.error();
  });
  co_return co_await writing;
}

}  // namespace velmix
