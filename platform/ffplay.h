#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "engine/base/bytes.h"

namespace velmix {

/// Where a run puts its frames. Both sides hold `mutex` while they touch the rest, so no frame is read half
/// written, and both own it, so it is never released under the other.
struct FfplayVideoBuffer {
  std::mutex mutex;
  /// RGBA.
  Bytes frame;
  /// Set by the player with each frame, and cleared by whoever takes it.
  bool fresh = false;
  /// If set, called on the play thread after each frame. It must not call the player.
  std::function<void()> written;
};

/// The ffplay entry points of the library "ffmpegkit". Several runs may play at once, each under an id that
/// the caller chooses and never uses again. Safe to use from any thread, and only `ffplay_start` waits.
///
/// Times are seconds. A control answers 0, or -1 if the run does not play or can't do it.
class FfplayLibrary {
 public:
  /// For `ffplay_stream_cycle_channel`.
  static constexpr int kVideo = 0, kAudio = 1;

  virtual ~FfplayLibrary() = default;

  /// Plays "ffplay", options, input until it is stopped, or with "-autoexit" until the end. Returns 0, or 1
  /// after a failure. Its log goes to the file, if one is named.
  virtual int ffplay_start(std::span<const std::string> argv, int id, const std::string& logFilePath) = 0;
  /// Makes `ffplay_start` return soon, even if it has not been called yet.
  virtual void ffplay_stop(int id) = 0;
  virtual int ffplay_is_running(int id) = 0;

  /// These four are 0 while not available.
  virtual double ffplay_get_duration(int id) = 0;
  virtual double ffplay_get_master_clock(int id) = 0;
  virtual int ffplay_get_frame_width(int id) = 0;
  virtual int ffplay_get_frame_height(int id) = 0;
  /// Below 0 while not available.
  virtual int ffplay_get_paused(int id) = 0;
  virtual int ffplay_get_muted(int id) = 0;
  virtual int ffplay_has_chapter(int id) = 0;

  /// How many times it plays, this time included; 0 is for ever.
  virtual int ffplay_set_loop(int id, int val) = 0;
  virtual int ffplay_get_loop(int id) = 0;

  /// Fills `stream` with the next interleaved samples. Below 0, and untouched, if there are none to give.
  virtual int ffplay_get_audio(int id, std::span<std::int16_t> stream) = 0;
  /// Frames are stretched to this size. The one on display is written at once.
  virtual void ffplay_set_video_buffer(int id, std::shared_ptr<FfplayVideoBuffer> buffer, int width,
                                       int height) = 0;

  // These five hold for the runs that start afterwards.
  /// The samples of one pull, all channels together.
  virtual void ffplay_set_audio_spec_size(int size) = 0;
  virtual void ffplay_set_audio_channels(int val) = 0;
  virtual void ffplay_set_audio_sample_rate(int val) = 0;
  /// Not 0: frames are written bottom row first.
  virtual void ffplay_set_filp_mode(int val) = 0;
  /// Not 0: every pull starts at the master clock, and not where the last one ended.
  virtual void ffplay_set_reset_audio(int val) = 0;

  virtual int ffplay_toggle_pause(int id) = 0;
  virtual int ffplay_toggle_mute(int id) = 0;
  /// Pauses on the next frame.
  virtual int ffplay_step_to_next_frame(int id) = 0;
  virtual int ffplay_stream_cycle_channel(int id, int codecType) = 0;
  /// To a fraction of the duration.
  virtual int ffplay_seek(int id, double pos) = 0;
  virtual int ffplay_seek_incr_seconds(int id, double incr) = 0;
  /// To the start of the chapter so many away from this one.
  virtual int ffplay_seek_chapter(int id, int incr) = 0;
};

}  // namespace velmix
