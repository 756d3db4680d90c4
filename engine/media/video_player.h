#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/signal.h"
#include "engine/image/texture.h"
#include "engine/media/audio_clip.h"
#include "engine/scene/component.h"

namespace velmix {

class AudioSource;
class FrameStream;

/// Plays a video file into a texture, and its sound through the `AudioSource` on its object, if there is one.
/// No call blocks: decoding runs a few frames ahead on other threads, and rests while the player does.
/// Playback holds while the app is paused or the player is inactive. Times are seconds.
///
///     player.SetUrl(path);
///     if (Result<> ready = co_await player.WhenPrepared(); !ready) ...
///     image.texture = player.texture();
///     player.Play();
///
/// An export steps it instead, and gets every frame exactly:
///
///     Result<> shown = co_await player.StepTo(start + k / rate);
class VideoPlayer final : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  /// Plays when it starts, if it has a url by then.
  bool playOnAwake = false;
  bool isLooping = false;
  /// Turns the frames by the display rotation, and `width` and `height` with them. Otherwise they are as
  /// stored. Read when preparing begins.
  bool upright = false;
  /// Gets every frame too, and so takes the frames' size.
  TexturePtr targetTexture;

  /// The first frame is in the texture, and the figures are known.
  Signal<> prepareCompleted;
  /// Preparing or playing failed, and the player has stopped. `StepTo` returns its errors instead.
  Signal<const Error&> errorReceived;
  /// Playback has reached the end. It then starts over or pauses.
  Signal<> loopPointReached;

  const std::string& url() const { return url_; }
  /// A local path, with or without "file://" before it. Stops, and forgets the file before.
  void SetUrl(std::string url);

  /// Opens the file, unless it is open or opening. It fails for one that is missing, empty, cut off, without
  /// pictures or no media at all.
  void Prepare();
  /// Prepares, and waits for the outcome.
  Task<Result<>> WhenPrepared();
  bool isPrepared() const { return prepared_; }
  /// Why it last failed. Preparing again clears it.
  const std::optional<Error>& error() const { return error_; }

  /// Prepares if need be. At the end, it starts over.
  void Play();
  void Pause();
  /// Goes back to the start, closes the file and frees the decoder. The figures and the last picture stay.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_; }

  double time() const { return time_; }
  /// `time` follows at once, and the picture when it is decoded. Of many seeks in a row, those are skipped
  /// that the decoder has no time for.
  void Seek(double seconds);
  /// The picture is not yet the one that belongs to `time`.
  bool isSeeking() const { return seeking_; }

  /// Pauses, and ends once the texture holds the frame that is on display at that time: without any wait if
  /// it has been decoded ahead. Past the end that is the last frame. Prepares if need be.
  Task<Result<>> StepTo(double seconds);

  /// The same texture for as long as the player lives.
  const TexturePtr& texture() const { return texture_; }

  /// The figures are zero until the file has been prepared.
  const MediaInfo& info() const { return info_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }
  double length() const { return info_.duration; }
  double frameRate() const { return info_.frameRate; }
  std::int64_t frameCount() const { return info_.frameCount; }

 private:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;

  Routine AwaitFirstFrame();
  /// Shows the nearest frame to `time_` that has been decoded. True if it is the right one.
  Result<bool> ShowFrame();
  void Fail(Error error);
  /// Lets the time and the sound run from `time_`, or holds them, as the state asks.
  void Retime();
  void ReachEnd();
  AudioSource* audioSource() const;

  std::string url_;
  TexturePtr texture_ = MakeRenderTarget({});
  std::unique_ptr<FrameStream> frames_;
  RoutineHandle preparing_;
  AudioClipPtr sound_;
  MediaInfo info_;
  Size size_;
  std::optional<Error> error_;

  double time_ = 0;
  /// While the time runs: what the engine's clock read when the video was at 0.
  std::optional<double> origin_;
  bool prepared_ = false;
  bool playing_ = false;
  bool seeking_ = false;
  bool stepping_ = false;
};

}  // namespace velmix
