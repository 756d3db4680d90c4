// The coding on both sides of a photo's export, beside FFmpeg doing the same.

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "desktop/qt/qt_image_codec.h"
#include "engine/io/files.h"

int main() {
  using namespace velmix;
  using namespace velmix::bench;

  const QtImageCodec codec;
  const Scratch scratch;
  // Encoded before the clock starts, so only the decoding of this photo and the coding of the PNG
  // are timed.
  const Bytes jpeg = *codec.EncodeJpeg(PhotographicFrame({4000, 3000}), 92);
  const std::string source = scratch.Write("photo.jpg", jpeg), theirs = scratch.path() + "/theirs.png";

  // Outlives the runs because its size is reported below. Each run replaces it.
  Bytes png;
  const Cost ours = BestOf(3, [&] { return Measure([&] { png = *codec.EncodePng(*codec.Decode(jpeg)); }); });
  // The -y is needed from the second run on, when the file of the run before is already there. The
  // time includes starting the program and its file access, while ours goes from memory to memory.
  const Cost peer = BestOf(3, [&] {
    return RunProgram({"ffmpeg", "-v", "error", "-y", "-i", source, theirs}).cost;
  });

  Compare("12 MP, JPEG to PNG", "s", ours.seconds, "ffmpeg", peer.seconds, AtMost(1));
  Compare("  its CPU time", "s", ours.cpuSeconds, "ffmpeg", peer.cpuSeconds);
  Compare("  its file", "MB", static_cast<double>(png.size()) / 1e6, "ffmpeg",
          static_cast<double>(ReadFile(theirs)->size()) / 1e6);
}
