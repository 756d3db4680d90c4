// Whether the players show every frame of a 1080p30 clip, and how fast its frames can be had as RGBA.

#include <cmath>

#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "bridge/extensions/android/extended_android_family.h"
#include "bridge/extensions/ffplay/ffplay_command.h"
#include "bridge/extensions/player/frame_by_frame_command.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "desktop/ffplay/desktop_ffplay.h"
#include "desktop/media/libav_opener.h"
#include "engine/engine.h"
#include "engine/media/audio_source.h"

namespace velmix::bench {
namespace {

// The length of PanningClip's clip, 10 s at 30 frames/s. Both drop rates and the check in
// ReadFrameByFrame rest on it, so it has to change together with the -r and -t given there.
constexpr int kFrames = 300;

// Pans over a still that is wider than the picture, by a crop whose left edge follows the frame
// number. The edge gets to 299 at most, within the 2240 - 1920 = 320 spare pixels, so the pan
// doesn't stop before the clip ends. The loop filter and the sine tone have no end of their own,
// and -t cuts both. The clip lives in the scratch folder and goes with it.
std::string PanningClip(const Scratch& scratch) {
  const std::string still = scratch.Write("still.rgba", PhotographicFrame({2240, 1080}).bytes());
  const std::string clip = scratch.path() + "/clip.mp4";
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

/// An engine that is stepped as the app's host steps it, with a texture to play into.
class App {
 public:
  explicit App(const std::string& folder) : folder_(folder) {}

  double PercentDroppedByFfplay(const std::string& clip) {
    auto& player = engine_.scene().Add<FfplayCommand>(ffplay_);
    player.InputPath = clip;
    // Makes ffplay quit at the end of the clip. Without it the program would stay open, and
    // CountPictures would wait on IsRunning for ever.
    player.Options = "-autoexit";
    player.VideoTexture = video_;
    player.AudioSourceComponent = engine_.scene().Add<AudioSource>();
    // With 297 of the 300 frames seen, this gives 100 * 3 / 300 = 1 percent.
    return 100.0 * (kFrames - CountPictures([&] { return player.IsRunning(); })) / kFrames;
  }

  double PercentDroppedByPlayer(const std::string& clip) {
    auto& player = AddPlayer<FfmpegPlayerCommand>(clip);
    player.AudioSources = {engine_.scene().Add<AudioSource>()};
    // Without a length it plays to the very last frame, and not just to the margin before it.
    const int shown = CountPictures([&] {
      player.SetDuration(0);
      return player.IsPlaying();
    });
    return 100.0 * (kFrames - shown) / kFrames;
  }

  void ReadFrameByFrame(const std::string& clip) {
    auto& reader = AddPlayer<FfmpegGetTexturePerFrameCommand>(clip);
    // Only starts the routine. It is the engine steps in CountPictures that carry it on, until it
    // has run out of frames.
    const RoutineHandle reading = reader.StartRoutine(ReadAll(reader));
    if (CountPictures([&] { return reading.running(); }) != kFrames)
      throw std::runtime_error("frames were skipped");
  }

 private:
  // Waits for the end of the engine's frame after each picture, so that CountPictures gets to look
  // at the texture before the next is drawn. Two pictures within one step would count as one. The
  // loop ends after the first request that draws nothing.
  static Routine ReadAll(FfmpegGetTexturePerFrameCommand& reader) {
    for (bool drawn = true; drawn;) {
      drawn = co_await reader.GetNextFrame();
      co_await EndOfFrame();
    }
  }

  template <typename Command>
  Command& AddPlayer(const std::string& clip) {
    // Set before the player is given the texture, and in the size of the clip.
    video_.VideoTexture = MakeRenderTarget({1920, 1080});
    auto& player = engine_.scene().Add<Command>(family_);
    player.InputPath = clip;
    player.VideoTextures = {video_};
    return player;
  }

  /// How many frames reach the texture while the player plays.
  int CountPictures(const std::function<bool()>& isPlaying) {
    int shown = 0;
    SharedBitmap last;
    // Until a picture has come, the clock decides and `isPlaying` isn't asked, as a player may
    // need a while to start. If none comes before the clock reads 10, the result is 0, which the
    // callers turn into 100 percent dropped or an exception.
    while (shown == 0 ? clock_.Now() < 10 : isPlaying()) {
      engine_.mainQueue()->WaitForWake(engine_.SecondsToNextFrame());
      engine_.Step();
      const TexturePtr& texture = video_.VideoTexture;
      // Counts a step when the texture holds another bitmap than after the step before. A picture
      // that is replaced between two steps is not seen, and so counts as dropped.
      if (texture && std::exchange(last, texture->bitmap()) != texture->bitmap()) ++shown;
    }
    return shown;
  }

  // The order of these members matters, as they are built from top to bottom: the host takes the
  // folder and points to the clock and the opener, the engine is built from the host, and the
  // video texture lives in the engine's scene.
  const std::string folder_;
  SystemClock clock_;
  LibavOpener opener_;
  const Host host_{
      .clock = &clock_, .folders = {.appData = folder_, .appPrivate = folder_}, .mediaOpener = &opener_};
  DesktopFfplay ffplay_{host_};
  ChildFfmpegKit kit_;
  ExtendedAndroidFamily family_{kit_, kit_};
  Engine engine_{host_};
  FfmpegPlayerVideoTexture& video_ = engine_.scene().Add<FfmpegPlayerVideoTexture>();
};

void DecodeAll(const std::string& clip) {
  const auto decoder = *LibavOpener().Open({.path = clip});
  // Each frame says until when it is shown, and that is the time to ask for next, so no frame rate
  // is needed here. An infinite time marks the last frame and ends the loop.
  for (double time = 0; std::isfinite(time);) time = decoder->FrameAt(time, {})->until;
}

void Run() {
  const Scratch scratch;
  const std::string clip = PanningClip(scratch);
  Report("ffplay, frames dropped", "%", App(scratch.path()).PercentDroppedByFfplay(clip), AtMost(1));
  Report("player, frames dropped", "%", App(scratch.path()).PercentDroppedByPlayer(clip), AtMost(1));

  // Building and tearing down the App is part of the time, as starting the programs is for the
  // shell pipe.
  const Cost reading =
      BestOf(3, [&] { return Measure([&] { App(scratch.path()).ReadFrameByFrame(clip); }); });
  // Without pipefail the shell would return the status of cat alone, and a failed ffmpeg would
  // pass for a very fast one. `$0` is the ffmpeg program and `$1` the clip.
  const Cost piping = BestOf(3, [&] {
    return RunProgram({"bash", "-o", "pipefail", "-c",
                       R"("$0" -v error -i "$1" -f rawvideo -pix_fmt rgba - | cat >/dev/null)",
                       ChildFfmpegKit::FindProgram("ffmpeg"), clip})
        .cost;
  });
  Compare("frame by frame", "s", reading.seconds, "shell pipe", piping.seconds, AtMost(2));

  // CPU time, because the decoders on either side may use different numbers of threads, which
  // would show in the wall time.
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
