#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bridge/extensions/player/ffmpeg_path.h"
#include "bridge/extensions/player/frame_uploader.h"
#include "bridge/extensions/player/player_video_texture.h"
#include "bridge/packaged_files.h"
#include "platform/ffplay.h"

namespace velmix {

class AudioSource;
class FfplayAudio;
class RunLog;

/// Plays a media file with ffplay, on a thread of its own for each run: the picture into `VideoTexture`, and
/// the sound through `AudioSourceComponent`. Times are seconds.
///
///     auto& player = object.Add<FfplayCommand>(ffplayLibrary);
///     player.InputPath = path;
///     player.VideoTexture = object.Add<FfmpegPlayerVideoTexture>();
///     player.AudioSourceComponent = object.Add<AudioSource>();
class FfplayCommand final : public Component {
 public:
  /// The audio buffers that are left silent after a seek.
  static constexpr int SEEKING_AUDIO_FRAMES_START = 4;

  explicit FfplayCommand(FfplayLibrary& library);
  ~FfplayCommand() override;

  bool ExecuteOnStart = true;
  /// A command text.
  std::string Options;
  FfmpegPath::DefaultPath DefaultPath = FfmpegPath::DefaultPath::NONE;
  std::string InputPath;
  /// A texture that is there already keeps its size, and the frames are stretched to it.
  Handle<FfmpegPlayerVideoTexture> VideoTexture;
  /// Without one the run is silent.
  Handle<AudioSource> AudioSourceComponent;
  /// Copies ffplay's log into the debug log.
  bool PrintStdErr = false;
  /// The media's own, once it is known.
  Size RawVideoFrameSize;

  /// Starts a run, unless one is under way.
  void Play();
  /// Starts a run in place of the one before.
  void Init();
  /// Ends the run and waits for its thread.
  void Dispose();

  bool IsRunning() const { return library_.ffplay_is_running(currentId_) != 0; }
  /// These three keep their last value while there is no new one. The last two also do while a seek settles.
  double Duration();
  double CurrentTime();
  bool Paused();
  bool Muted() const { return library_.ffplay_get_muted(currentId_) != 0; }
  bool HasChapter() const { return library_.ffplay_has_chapter(currentId_) != 0; }
  bool Loop() const { return library_.ffplay_get_loop(currentId_) == 0; }
  void SetLoop(bool loop) { library_.ffplay_set_loop(currentId_, loop ? 0 : 1); }

  void TogglePause() { library_.ffplay_toggle_pause(currentId_); }
  void ToggleMuted() { library_.ffplay_toggle_mute(currentId_); }
  void StepToNextFrame() { library_.ffplay_step_to_next_frame(currentId_); }
  /// `FfplayLibrary::kVideo` or `kAudio`.
  void StreamCycleChannel(int codecType) { library_.ffplay_stream_cycle_channel(currentId_, codecType); }
  /// To a fraction of the duration.
  void Seek(double pos);
  void SeekTime(double time);
  void SeekIncrSeconds(double incr);
  void SeekChapter(int incr);

  /// Audio thread.
  void OnAudioFilterReadFromFfplayAudio(std::span<float> data, int channels);

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// A run, from its set-up to its end.
  Routine Run();
  Routine ConnectAudio();
  void ReleaseAudio();
  void StartThread(std::vector<std::string> arguments);
  /// Hands over the video buffer once the frame size is known.
  void ConnectVideo();
  void EndRun();
  /// One more buffer has passed since the seek. False if none was left to wait for.
  bool SettleSeek();

  FfplayLibrary& library_;
  RoutineHandle run_;
  std::thread thread_;
  std::atomic<bool> threadEnded_ = false;
  std::atomic<int> currentId_ = -1;
  std::unique_ptr<RunLog> log_;
  StreamingAssetsCopyPathClass streamingAssetsCopyPathClass_;

  double prevDuration_ = 0;
  double prevCurrentTime_ = -1;
  bool prevPaused_ = false;

  std::shared_ptr<FfplayVideoBuffer> videoBuffer_;
  Size videoSize_;
  TexturePtr tempTexture_;
  FrameUploader uploader_;

  Handle<FfplayAudio> tap_;
  std::atomic<int> channels_ = -1;
  std::atomic<int> audioDataSize_ = -1;
  std::atomic<int> seekingAudioFrames_ = 0;
  /// The audio thread's own.
  std::vector<std::int16_t> pulled_;
};

}  // namespace velmix
