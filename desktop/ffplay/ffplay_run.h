#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

#include "desktop/ffplay/ffplay_options.h"
#include "engine/media/media_decoder.h"
#include "platform/ffplay.h"

namespace velmix {

class Clock;
class SoundStream;

/// How runs deliver what they play.
struct FfplayOutput {
  AudioFormat format;
  /// The samples of one pull.
  int pullSize = 2048;
  /// Seconds from a pull to the ear.
  double latency = 0;
  bool resetAudio = false;
  bool bottomRowFirst = false;
};

/// One run of ffplay. Picture and sound both follow one clock, so neither waits for the other to be taken.
/// At the end it starts over, exits, or else pauses on the last frame. One thread calls `Play`; the rest is
/// for any thread, and fails or reads as nothing until the file is open.
class FfplayRun {
 public:
  struct Status {
    bool open = false;
    double position = 0;
    double duration = 0;
    Size frameSize;
    bool paused = false;
    bool muted = false;
    bool hasChapters = false;
    int plays = 1;
  };

  FfplayRun(const MediaOpener& opener, const Clock& clock, FfplayOptions options, FfplayOutput output);
  ~FfplayRun();

  Result<> Play();
  void Stop();

  Status status() const;
  void SetVideoBuffer(std::shared_ptr<FfplayVideoBuffer> buffer, Size size);
  bool Pull(std::span<std::int16_t> stream);

  bool SetPlays(int plays);
  bool TogglePause();
  bool ToggleMute();
  bool Step();
  bool CycleTrack(int kind);
  bool SeekTo(double fraction);
  bool SeekBy(double seconds);
  bool SeekChapter(int chapters);

 private:
  using Lock = std::unique_lock<std::mutex>;

  // These are called with the mutex held. Those that take the lock let go of it for their slow part.
  Result<> Open(Lock& lock);
  void OpenSound(Lock& lock);
  /// Does the next thing that the picture needs. False if there was none.
  Result<bool> ServePicture(Lock& lock);
  Result<> DecodeAhead(double seconds, Lock& lock);
  void Publish(Lock& lock);
  /// False if the run ends.
  bool ReachEnd();
  double Position() const;
  void Hold();
  bool Seek(double seconds);

  const MediaOpener& opener_;
  const Clock& clock_;
  const FfplayOptions options_;
  const FfplayOutput output_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<MediaDecoder> decoder_;
  MediaInfo info_;
  bool open_ = false;
  bool stopping_ = false;
  /// The part that is played.
  double begin_ = 0, end_ = 0;
  int plays_;

  /// The position is `held_`, and runs on from there once the clock read `runningSince_`.
  double held_ = 0;
  std::optional<double> runningSince_;
  bool paused_ = false;
  int steps_ = 0;

  bool hasPicture_ = false;
  int videoTrack_ = 0;
  /// Another track has been chosen.
  bool pictureStale_ = false;
  VideoFrame shown_, ahead_;
  bool published_ = false;
  std::shared_ptr<FfplayVideoBuffer> buffer_;
  Size bufferSize_;

  int audioTrack_ = 0;
  bool soundStale_ = false;
  bool muted_ = false;
  std::unique_ptr<SoundStream> sound_;
  /// The sample frame at which the last pull ended, unless the position has jumped since.
  std::optional<std::int64_t> pulledTo_;
  std::vector<float> pulled_;
};

}  // namespace velmix
