// Whether ffplay shows every frame of a 1080p30 clip, and how fast the decoder under it delivers RGBA.

#include <cmath>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "bridge/extensions/ffplay/ffplay_command.h"
#include "desktop/ffplay/desktop_ffplay.h"
#include "desktop/media/libav_opener.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"

namespace velmix::bench {
namespace {

// One generated clip serves two measurements. FramesShown plays it in a stepped engine and counts
// how often the texture's bitmap changes, which gives the share of dropped frames. DecodeAll then
// runs the decoder without a player, and its CPU time is set beside two FFmpeg runs that convert
// to RGBA with different scaler flags.
constexpr int kFrames = 300;

std::string PanningClip(const Scratch& scratch) {
  const std::string still = scratch.Write("still.rgba", PhotographicFrame({2240, 1080}).bytes());
  const std::string clip = scratch.path() + "/clip.mp4";
  // The crop moves one pixel a frame. 10 s at 30 fps are 300 frames, so the last offset is 299,
  // within the 2240 - 1920 = 320 pixels of room, and the pan doesn't stop before the clip does.
  RunProgram({"ffmpeg",
              "-v",
              "error",
              "-f",
              "rawvideo",
              "-pix_fmt",
              "rgba",
              "-s",
              "2240x1080",
              "-r",
              "30",
              "-i",
              still,
              "-f",
              "lavfi",
              "-i",
              "sine",
              "-vf",
              "format=yuv420p,loop=-1:1,crop=1920:1080:n:0",
              "-t",
              "10",
              "-preset",
              "veryfast",
              "-b:v",
              "16M",
              clip});
  return clip;
}

/// How many frames reach the texture while the engine is stepped as the app's host steps it.
int FramesShown(const std::string& clip) {
  const SystemClock clock;
  const LibavOpener opener;
  const Host host{.clock = &clock, .mediaOpener = &opener};
  DesktopFfplay library(host);
  Engine engine(host);
  auto& player = engine.scene().Add<FfplayCommand>(library);
  player.InputPath = clip;
  // The player quits at the end of the clip, which is what ends the loop below.
  player.Options = "-autoexit";
  player.VideoTexture = engine.scene().Add<FfmpegPlayerVideoTexture>();
  player.AudioSourceComponent = engine.scene().Add<AudioSource>();

  int shown = 0;
  SharedBitmap last;
  // Until a first picture shows, the clock limits the wait; after that the player's end does. With
  // no picture at all the result is 0, reported as 100 % dropped.
  while (shown == 0 ? clock.Now() < 10 : player.IsRunning()) {
    engine.mainQueue()->WaitForWake(engine.SecondsToNextFrame());
    engine.Step();
    const TexturePtr& texture = player.VideoTexture->VideoTexture;
    // Steps that find the same bitmap again add nothing, and of two frames that arrive between
    // steps one counts as dropped.
    if (texture && std::exchange(last, texture->bitmap()) != texture->bitmap()) ++shown;
  }
  return shown;
}

void DecodeAll(const std::string& clip) {
  const auto decoder = *LibavOpener().Open({.path = clip});
  // Each frame tells until when it is shown, and that is the time to ask for next; an end that
  // isn't finite stops the loop.
  for (double time = 0; std::isfinite(time);) time = decoder->FrameAt(time, {})->until;
}

void Run() {
  const Scratch scratch;
  const std::string clip = PanningClip(scratch);
  Report("ffplay, frames dropped", "%", 100.0 * (kFrames - FramesShown(clip)) / kFrames, AtMost(1));

  const Cost ours = Measure([&] { DecodeAll(clip); });
  for (const auto& [peer, flags] :
       {std::pair{"swscale", "bicubic"}, {"exact swscale", "bilinear+accurate_rnd+full_chroma_int"}}) {
    const ProgramRun run = RunProgram({"ffmpeg", "-v", "error", "-i", clip, "-an", "-sws_flags", flags,
                                       "-pix_fmt", "rgba", "-f", "null", "-"});
    Compare("decoding to RGBA, CPU time", "s", ours.cpuSeconds, peer, run.cost.cpuSeconds);
  }
}

}  // namespace
}  // namespace velmix::bench

int main() { velmix::bench::Run(); }
