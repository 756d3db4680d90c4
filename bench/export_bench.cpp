// The video editor as its user meets it: the real app under the journey driver, beside FFmpeg's own commands.

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "engine/io/files.h"
#include "tests/journey/runner/journey.h"

namespace velmix::bench {
namespace {

using Arguments = std::vector<std::string>;

constexpr int kRuns = 3;

/// Words without blanks of their own.
Arguments Words(std::string_view text) {
  const auto words = Split(text, ' ');
  return {words.begin(), words.end()};
}

struct Encoder {
  std::string name;
  /// Of FFmpeg. Empty: the search path.
  std::string folder;
  /// What the app runs this encoder with.
  std::string options;
  double shareOfLut3d;

  std::string program() const { return folder.empty() ? "ffmpeg" : folder + "/ffmpeg"; }
};

/// The system's FFmpeg, and the one that scripts/build_openh264_ffmpeg.sh makes.
std::vector<Encoder> Encoders() {
  const auto variable = [](const char* name, std::string otherwise) {
    return std::getenv(name) ? std::string(std::getenv(name)) : std::move(otherwise);
  };
  const std::string cache = variable("XDG_CACHE_HOME", variable("HOME", "") + "/.cache");
  const Encoder openH264{"OpenH264", "", "-c:v libopenh264", 0.75};

  std::vector<Encoder> encoders{openH264};
  if (Contains(RunProgram(Words("ffmpeg -v error -encoders")).output, " libopenh264 ")) return encoders;
  encoders[0].folder = variable("VELMIX_FFMPEG_DIR", cache + "/velmix-dev/ffmpeg-openh264");
  if (!FileExists(encoders[0].program())) {
    fmt::print("OpenH264 is NOT measured: run scripts/build_openh264_ffmpeg.sh first\n");
    encoders.clear();
  }
  encoders.push_back({"libx264", "", "-c:v libx264 -preset superfast -bf 0", 0.85});
  return encoders;
}

/// One way of using the editor.
struct Case {
  std::string clip = "10s.mp4";
  bool advertising = false;
  /// What the user does after choosing the look.
  std::string steps;
};

/// A home with a 33-point look, and 1080p30 clips that pan across a photograph.
class Studio {
 public:
  Studio() {
    scratch_.Write("look.cube", AsBytes(CubeText(FilmLook(), "Film")));
    const Bitmap scenery = PhotographicFrame({2560, 1440});
    scratch_.Write("scenery", scenery.bytes());
    Run("ffmpeg -v error -f rawvideo -pix_fmt rgba -s 2560x1440 -r 30 -i scenery -f lavfi -i sine -t 10 -vf "
        "scale=out_color_matrix=bt709,format=yuv420p,loop=-1:1,crop=1920:1080:2*n:n,noise=alls=3:allf=t "
        "-colorspace bt709 -preset veryfast -b:v 16M 10s.mp4");
    Run("ffmpeg -v error -stream_loop 2 -i 10s.mp4 -t 29.9 -c copy 30s.mp4");
  }

  /// From the tap on "Export" to "Result". The peak is the app's own, without FFmpeg's.
  Cost Export(const Encoder& encoder, const Case& c = {}) {
    Journey journey(HomeFor(encoder, c));
    Do(journey, Opening(c) + "sleep 0.5\ntap Export\nwait Result");
    const double peak = PeakMegabytes(journey.process().id());
    return {.seconds = journey.Finish().SecondsOf("tap Export", "wait Result"), .peakMegabytes = peak};
  }

  /// The graded pictures that reach the window in a second.
  double PreviewRate(const Encoder& encoder, const Case& c) {
    constexpr int kSeconds = 6;
    Journey journey(HomeFor(encoder, c));
    Do(journey, fmt::format("{}sleep 1\nwatch Preview {}", Opening(c), kSeconds));
    return std::stod(Words(journey.Finish().steps.back().text).back()) / kSeconds;
  }

  /// FFmpeg alone on the short clip, with the app's encoder options.
  Cost Peer(const Encoder& encoder, std::string_view filters) {
    return Run(
        fmt::format("{} -v error -y -i 10s.mp4 -vf {} {} -b:v 10000000 -c:a copy -colorspace bt709 "
                    "-color_primaries bt709 -color_trc bt709 -color_range tv peer.mp4",
                    encoder.program(), filters, encoder.options));
  }

 private:
  static std::string Opening(const Case& c) {
    return fmt::format(
        "pick look.cube\ntap ImportCube\nwait Category\npick {}\ntap PickVideo\ntap Looks/1\n{}", c.clip,
        c.steps);
  }

  static void Do(Journey& journey, const std::string& steps) {
    if (!journey.Do(steps)) throw std::runtime_error(journey.Finish().log);
  }

  static double PeakMegabytes(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string word; status >> word;) {
      if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the app's peak memory can't be read");
  }

  UserHome HomeFor(const Encoder& encoder, const Case& c) const {
    UserHome home = home_;
    home.WriteSettings(fmt::format("[ads]\nenabled = {}", c.advertising));
    home.environment = {"VELMIX_FFMPEG_DIR=" + encoder.folder};
    return home;
  }

  Cost Run(std::string_view command) { return RunProgram(home_.Command(Words(command))).cost; }

  Scratch scratch_;
  UserHome home_{scratch_.path()};
};

void BesideFfmpeg(Studio& studio, const Encoder& encoder, const Cost& ours) {
  const Cost lut3d = BestOf(kRuns, [&] {
    return studio.Peer(encoder,
                       "lut3d=look.cube:interp=trilinear,scale=out_color_matrix=bt709,format=yuv420p");
  });
  const Cost plain = BestOf(kRuns, [&] { return studio.Peer(encoder, "null"); });
  const std::string what = "export, " + encoder.name;
  Compare(what, "s", ours.seconds, "lut3d", lut3d.seconds, AtMost(encoder.shareOfLut3d));
  Compare(what, "s", ours.seconds, "transcode", plain.seconds);
}

void Memory(Studio& studio, const Encoder& encoder, const Cost& shortClip) {
  const Cost longClip = studio.Export(encoder, {.clip = "30s.mp4"});
  Report("peak memory, 10 s", "MB", shortClip.peakMegabytes, AtMost(400));
  Compare("peak memory, 30 s", "MB", longClip.peakMegabytes, "10 s", shortClip.peakMegabytes, AtMost(1.1));
}

/// One title rises, one spins, and one waves from the first frame to the last. Each has its shadow.
void Titles(Studio& studio, const Encoder& encoder, const Cost& plain) {
  Case titled{.steps = "tap Tools/Text\n"};
  for (const auto& [words, animation] :
       {std::pair{"Summer by the sea", 3}, {"A film by all of us", 7}, {"Day one of seven", 8}}) {
    titled.steps +=
        fmt::format("tap AddText\ntype {}\ntap TextTabs/Animate\ntap Animations/{}\n", words, animation);
  }
  const Cost ours = BestOf(kRuns, [&] { return studio.Export(encoder, titled); });
  Compare("export, three animated titles", "s", ours.seconds, "none", plain.seconds, AtMost(1.15));
}

void Advertising(Studio& studio, const Encoder& encoder, const Cost& without) {
  const Cost with = BestOf(kRuns, [&] { return studio.Export(encoder, {.advertising = true}); });
  Compare("export, advertising on", "s", with.seconds, "off", without.seconds, AtMost(1.03));
}

void Preview(Studio& studio, const Encoder& encoder) {
  const double rate = studio.PreviewRate(encoder, {.steps = "tap Tools/Filters\ntap Filters/1\n"});
  Report("preview, look and preset", "frames/s", rate, AtLeast(29.5));
}

}  // namespace
}  // namespace velmix::bench

int main() {
  using namespace velmix::bench;
  Studio studio;
  const std::vector<Encoder> encoders = Encoders();
  Cost usual;
  for (const Encoder& encoder : encoders) {
    usual = BestOf(kRuns, [&] { return studio.Export(encoder); });
    BesideFfmpeg(studio, encoder, usual);
  }
  // What follows varies one thing against the last encoder's figures.
  Memory(studio, encoders.back(), usual);
  Titles(studio, encoders.back(), usual);
  Advertising(studio, encoders.back(), usual);
  Preview(studio, encoders.back());
}
