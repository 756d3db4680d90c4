#pragma once

#include "bridge/extensions/player/player_command.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "tests/bridge/support/family_test.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/recording_device.h"

namespace velmix {

/// Players of numbered clips. The clock moves only once the frame that is due has been drawn, so no frame is
/// late however slow the machine is.
class PlayerTest : public FamilyTest {
 protected:
  PlayerTest() { host.soundDevice = &device; }

  /// With one texture and one audio source, on its own object.
  template <typename Command = FfmpegPlayerCommand>
  Command& AddPlayer(std::string path) {
    auto& player = Add<Command>();
    player.InputPath = std::move(path);
    player.VideoTextures = {player.object().template Add<FfmpegPlayerVideoTexture>()};
    player.AudioSources = {player.object().template Add<AudioSource>()};
    player.AudioSources[0]->playOnAwake = true;
    return player;
  }

  static SharedBitmap Picture(const FfmpegPlayerCommand& player, int stream = 0) {
    const TexturePtr& texture = player.VideoTextures[stream]->VideoTexture;
    return texture ? texture->bitmap() : nullptr;
  }

  /// Steps until a frame has been drawn, and gives its number. Throws if none is.
  int AwaitFrame(FfmpegPlayerCommand& player) {
    SharedBitmap before = Picture(player);
    const auto isDrawn = [&] {
      if (!before) before = Picture(player);  // the blank one of a new texture
      return Picture(player) != before;
    };
    if (!StepUntil(isDrawn)) throw std::runtime_error("no frame was drawn");
    return FrameNumber(*Picture(player));
  }

  int NextFrameOf(FfmpegPlayerCommand& player) {
    Pass(1.0001 / 30);
    return AwaitFrame(player);
  }

  /// Moves the clock, and lets the sound follow, without a frame of the engine.
  void Pass(double seconds) {
    clock.Advance(seconds);
    while (!engine().mixer().caughtUp()) engine().mainQueue()->WaitForWake(0.001);
  }

  [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition) {
    return StepUntil([&] {
      if (condition()) return true;
      Pass(0.01);
      return false;
    });
  }

  double SecondsHeard() const { return static_cast<double>(device.samples().size()) / 2 / 48000; }
  std::vector<double> Beeps() const { return BeepTimes(device.samples(), 48000, 2); }

  RecordingDevice device;
};

}  // namespace velmix
