/*
 * Runs ffmpeg and ffprobe as child processes and turns their standard output into text, numbers,
 * pictures or samples. Every call ends in Run, which throws if the tool cannot be run or exits
 * with anything but 0, so callers only handle good output. Pictures and sound come through the
 * pipe raw, without temporary files.
 */
#include "tests/support/ffmpeg_tools.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

#include "engine/base/strings.h"
#include "platform/child_process.h"

namespace velmix {
namespace {

std::string Run(Arguments argv, const Arguments& arguments) {
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto run = RunProgram(argv, std::chrono::minutes(5));
  if (!run) throw std::runtime_error(run.error().message);
  if (run->exitCode != 0) {
    throw std::runtime_error(fmt::format("{} gave {}: {}", fmt::join(argv, " "), run->exitCode, run->errors));
  }
  return std::move(run->output);
}

/// Takes one picture off a stream of PAM files, which carry their own size.
Bitmap TakePicture(std::string_view& stream) {
  // The view is the caller's and moves past the picture taken, so the next call starts at the next
  // header.
  constexpr std::string_view kHeaderEnd = "ENDHDR\n";
  const std::size_t headerEnd = stream.find(kHeaderEnd);
  Size size;
  // The copy supplies the terminating zero that sscanf needs and a string_view lacks. Blanks in
  // the format match the header's line ends too.
  const std::string header(stream.substr(0, headerEnd));
  if (std::sscanf(header.c_str(), "P7 WIDTH %d HEIGHT %d", &size.width, &size.height) != 2) {
    throw std::runtime_error("a decoded frame has no header");
  }
  stream.remove_prefix(headerEnd + kHeaderEnd.size());
  Bitmap picture(size);
  const std::span<std::uint8_t> bytes = picture.bytes();
  stream.remove_prefix(stream.copy(reinterpret_cast<char*>(bytes.data()), bytes.size()));
  return picture;
}

}  // namespace

std::string Ffmpeg(const Arguments& arguments) {
  return Run({"ffmpeg", "-nostdin", "-v", "error", "-y"}, arguments);
}

std::string Ffprobe(const Arguments& arguments) { return Run({"ffprobe", "-v", "error"}, arguments); }

std::string Probe(const std::string& path, const std::string& entries, const std::string& streams) {
  // The writer options drop section wrappers and keys and leave bare values. The "file:" prefix
  // keeps a colon in a path from being read as a protocol.
  Arguments arguments = {"-show_entries", entries, "-of", "default=nw=1:nk=1", "-i", "file:" + path};
  if (!streams.empty()) arguments.insert(arguments.end(), {"-select_streams", streams});
  return ReplaceAll(Trim(Ffprobe(arguments)), "\r", "");
}

double ProbeNumber(const std::string& path, const std::string& entry, const std::string& streams) {
  const std::string text = Probe(path, entry, streams);
  const auto parts = Split(text, '/');
  const auto numerator = ParseNumber(parts.front());
  // "30000/1001" gives about 29.97, and a plain "2.5" is divided by 1. "N/A" splits into two parts
  // that are no numbers, and throws.
  const auto denominator = parts.size() > 1 ? ParseNumber(parts[1]) : 1.0;
  if (!numerator || !denominator)
    throw std::runtime_error(fmt::format("{} of {} is '{}'", entry, path, text));
  return *numerator / *denominator;
}

std::vector<Bitmap> DecodeFrames(const std::string& path, const std::string& filter) {
  // The scaler's fast path is off by up to three levels, which is more than the tests allow the app.
  std::string filters = "scale=flags=bicubic+accurate_rnd+full_chroma_int,format=rgba";
  if (!filter.empty()) filters += "," + filter;
  // Passthrough keeps frames from being repeated or dropped to suit a constant rate, so the
  // result's indices are those of the decoded frames.
  const std::string pictures = Ffmpeg({"-i", "file:" + path, "-map", "0:v:0", "-vsync", "passthrough", "-vf",
                                       filters, "-pix_fmt", "rgba", "-c:v", "pam", "-f", "image2pipe", "-"});
  std::vector<Bitmap> frames;
  for (std::string_view rest = pictures; !rest.empty();) frames.push_back(TakePicture(rest));
  return frames;
}

int LargestDifference(const Bitmap& a, const Bitmap& b) {
  // One more than two bytes can differ by, so no tolerance in levels lets it pass.
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (std::size_t i = 0; i < a.bytes().size(); ++i)
    largest = std::max(largest, std::abs(a.bytes()[i] - b.bytes()[i]));
  return largest;
}

std::vector<float> DecodeSamples(const std::string& path, int sampleRate, int channels) {
  // Left alone, a mix down to one channel of floats comes out 3 dB louder than its sources.
  const std::string bytes =
      Ffmpeg({"-i", "file:" + path, "-map", "0:a:0", "-rematrix_maxval", "1", "-ar",
              std::to_string(sampleRate), "-ac", std::to_string(channels), "-f", "f32le", "-"});
  std::vector<float> samples(bytes.size() / sizeof(float));
  // The bytes are little-endian floats copied as they are, so the host must be little-endian too.
  bytes.copy(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float));
  return samples;
}

}  // namespace velmix
