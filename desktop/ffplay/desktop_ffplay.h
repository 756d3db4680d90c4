#pragma once

#include <map>
#include <set>

#include "desktop/ffplay/ffplay_run.h"
#include "engine/host.h"

namespace velmix {

/// ffplay on the host's media decoder and clock, which must outlive it, as must it its runs.
///
/// It knows "-ss", "-t", "-an", "-vn", "-nodisp", "-loop", "-autoexit" and "-i", and logs any other argument.
/// Without "-autoexit" a run pauses at the end, and starts over when it is resumed. Without a log file,
/// warnings and failures go to the debug log.
class DesktopFfplay final : public FfplayLibrary {
 public:
  explicit DesktopFfplay(const Host& host);

  int ffplay_start(std::span<const std::string> argv, int id, const std::string& logFilePath) override;
  void ffplay_stop(int id) override;
  int ffplay_is_running(int id) override { return Find(id) != nullptr; }

  double ffplay_get_duration(int id) override { return StatusOf(id).duration; }
  double ffplay_get_master_clock(int id) override { return StatusOf(id).position; }
  int ffplay_get_frame_width(int id) override { return StatusOf(id).frameSize.width; }
  int ffplay_get_frame_height(int id) override { return StatusOf(id).frameSize.height; }
  int ffplay_get_paused(int id) override;
  int ffplay_get_muted(int id) override { return StatusOf(id).muted; }
  int ffplay_has_chapter(int id) override { return StatusOf(id).hasChapters; }
  int ffplay_set_loop(int id, int val) override { return Control(id, &FfplayRun::SetPlays, val); }
  int ffplay_get_loop(int id) override { return StatusOf(id).plays; }

  int ffplay_get_audio(int id, std::span<std::int16_t> stream) override {
    return Control(id, &FfplayRun::Pull, stream);
  }
  void ffplay_set_video_buffer(int id, std::shared_ptr<FfplayVideoBuffer> buffer, int width,
                               int height) override;

  void ffplay_set_audio_spec_size(int size) override { SetIfPositive(output_.pullSize, size); }
  void ffplay_set_audio_channels(int val) override { SetIfPositive(output_.format.channels, val); }
  void ffplay_set_audio_sample_rate(int val) override { SetIfPositive(output_.format.sampleRate, val); }
  void ffplay_set_filp_mode(int val) override;
  void ffplay_set_reset_audio(int val) override;

  int ffplay_toggle_pause(int id) override { return Control(id, &FfplayRun::TogglePause); }
  int ffplay_toggle_mute(int id) override { return Control(id, &FfplayRun::ToggleMute); }
  int ffplay_step_to_next_frame(int id) override { return Control(id, &FfplayRun::Step); }
  int ffplay_stream_cycle_channel(int id, int codecType) override {
    return Control(id, &FfplayRun::CycleTrack, codecType);
  }
  int ffplay_seek(int id, double pos) override { return Control(id, &FfplayRun::SeekTo, pos); }
  int ffplay_seek_incr_seconds(int id, double incr) override { return Control(id, &FfplayRun::SeekBy, incr); }
  int ffplay_seek_chapter(int id, int incr) override { return Control(id, &FfplayRun::SeekChapter, incr); }

 private:
  Result<> Play(FfplayOptions options, int id);
  std::shared_ptr<FfplayRun> Find(int id);
  FfplayRun::Status StatusOf(int id);
  void SetIfPositive(int& setting, int value);

  template <typename... Args>
  int Control(int id, bool (FfplayRun::*control)(Args...), Args... args) {
    const auto run = Find(id);
    return run && ((*run).*control)(args...) ? 0 : -1;
  }

  const MediaOpener& opener_;
  const Clock& clock_;

  std::mutex mutex_;
  FfplayOutput output_;
  std::map<int, std::shared_ptr<FfplayRun>> runs_;
  /// Ids that were stopped while no run had them.
  std::set<int> stoppedEarly_;
};

}  // namespace velmix
