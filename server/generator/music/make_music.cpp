// make_music FFMPEG FOLDER: writes the bundled tracks and their list into a catalogue folder.

#include <fmt/core.h>

#include <cstdio>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "server/generator/music/mixdown.h"

namespace velmix::music {
namespace {

using Json = nlohmann::ordered_json;

// Turns a failed result into an exception, which the track's future carries from its thread to
// `main`.
void Require(const Result<>& result) {
  if (!result) throw std::runtime_error(result.error().message);
}

void WriteMp3(const std::string& ffmpeg, const std::vector<float>& samples, const std::string& path) {
  const std::string raw = path + ".raw";
  // The bytes go out as they lie in memory, with no header. The rate, channels and `f32le` given
  // to FFmpeg must therefore match what Mixdown returns, on a little-endian machine.
  Require(WriteFile(raw,
                    {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)}));
  // The `file:` prefix keeps FFmpeg from taking a colon in a path for a protocol.
  const std::vector<std::string> command{
      ffmpeg, "-v", "error", "-y",          "-f",   "f32le", "-ar",       std::to_string(kSampleRate),
      "-ac",  "2",  "-i",    "file:" + raw, "-b:a", "160k",  "-bitexact", "file:" + path};
  const auto run = RunProgram(command, std::chrono::minutes(10));
  // Removed before the outcome is checked, so a failed run leaves no raw file behind.
  RemoveFile(raw);
  if (!run || run->exitCode != 0) throw std::runtime_error(run ? run->errors : run.error().message);
}

/// Gives the track's entry in the list.
Json WriteTrack(const Piece& piece, const std::string& ffmpeg, const std::string& folder) {
  // "Night Train" would give /music/night-train.mp3. Tracks are written in parallel, so names must
  // still differ after this change.
  const std::string link = fmt::format("/music/{}.mp3", ReplaceAll(ToLower(piece.name), " ", "-"));
  const std::vector<float> samples = Mixdown(piece);
  WriteMp3(ffmpeg, samples, folder + link);
  // Two samples make a frame. The division is exact, as Mixdown's length is in whole seconds.
  return {{"Name", piece.name}, {"AudioLink", link}, {"Duration", samples.size() / 2 / kSampleRate}};
}

void WriteMusic(const std::string& ffmpeg, const std::string& folder) {
  std::vector<std::future<Json>> tracks;
  for (const Piece& piece : BundledPieces()) {
    tracks.push_back(std::async(std::launch::async, WriteTrack, piece, ffmpeg, folder));
  }
  Json list;
  // Collected in the order of the pieces, whichever finishes first. A failed track throws here,
  // before the list is written.
  for (auto& track : tracks) list["data"].push_back(track.get());
  Require(WriteFile(folder + "/lists/music.json", AsBytes(list.dump(2))));
}

}  // namespace
}  // namespace velmix::music

int main(int argc, char** argv) {
  try {
    if (argc != 3) throw std::invalid_argument("usage: make_music FFMPEG FOLDER");
    velmix::music::WriteMusic(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "make_music: %s\n", exception.what());
    return 1;
  }
}
