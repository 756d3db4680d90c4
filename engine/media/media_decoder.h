#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/image/bitmap.h"
#include "engine/media/audio_format.h"

// Reading pictures and sound out of media files.
//
//     auto decoder = opener.Open({.path = path});
//     if (!decoder) return decoder.error();
//     auto thumbnail = (*decoder)->FrameAt(1.5, {.maxSide = 128, .upright = true});
//
// Times are seconds from the start of the media, whatever its timestamps begin with.

namespace velmix {

/// A media file: its bytes if they are given, or else a path. The path is a plain local file however it
/// reads, and a file that only points at others, such as a playlist, is refused.
struct MediaSource {
  std::string path;
  std::shared_ptr<const Bytes> bytes;
  /// Once a stop is asked for, every read fails, so that an open or a read gives up soon.
  std::stop_token stop;
};

struct MediaInfo {
  double duration = 0;
  /// Where time 0 lies on the file's own clock, in seconds: at the first frame, or at the earliest timestamp
  /// where the picture starts well after it. FFmpeg's command line keeps that clock with -copyts.
  double zero = 0;
  /// When each chapter starts, in order.
  std::vector<double> chapters;

  /// Cover art is no video track. The figures below are the selected track's, and zero without one.
  int videoTracks = 0;
  /// As stored, before the display rotation.
  Size size;
  /// A stored pixel's width over its height, as a player shows it.
  double pixelAspect = 1;
  /// How far a player turns the picture clockwise: 0, 90, 180 or 270. FFmpeg's log gives the opposite sign.
  int rotation = 0;
  /// Where the frames come unevenly, the fastest pace that they keep up for a while, so that a film at this
  /// rate meets every frame (`FilmFramesOf`).
  double frameRate = 0;
  /// When the frames begin, in order: those of the first minute. Empty where the file does not tell.
  std::vector<double> frameTimes;
  std::int64_t frameCount = 0;

  int audioTracks = 0;
  /// Sound tracks whose format can't be found, as where none of their packets decode: they are not among
  /// `audioTracks`, and can't be played.
  int unreadableAudioTracks = 0;
  /// The selected track's own.
  AudioFormat audio{0, 0};

  Size uprightSize() const { return rotation % 180 == 0 ? size : Size{size.height, size.width}; }
  /// Whether the file holds sound, whether or not it can be read.
  bool hasSound() const { return audioTracks > 0 || unreadableAudioTracks > 0; }
};

/// How frames are delivered. Left alone: as stored.
struct FrameOptions {
  /// Above 0: scaled down, in proportion, until no side is longer.
  int maxSide = 0;
  /// Turned by the display rotation.
  bool upright = false;
  /// Not empty: stretched to just this size, in place of `maxSide`.
  Size size;
};

struct VideoFrame {
  SharedBitmap bitmap;
  /// Its timestamp.
  double time = 0;
  /// It is on display from `from` up to, but not at, `until`. These lie `DisplayLead` before the
  /// timestamps, which files round. The first frame is on display since ever, and the last one for ever.
  double from = 0, until = 0;

  bool ShowsAt(double seconds) const { return from <= seconds && seconds < until; }
};

/// How long before its timestamp a frame of a video at that rate is on display: containers round timestamps,
/// commonly to milliseconds, and a phone's clock jitters by about as much. A quarter of a frame at most.
inline double DisplayLead(double frameRate) { return std::min(0.002, 0.25 / frameRate); }

/// One open media file. Reading is by position: going on from the last read is cheap, and anything else
/// seeks. Pictures and sound share the file position, so playing both takes a decoder for each.
/// Every call blocks. Use it from one thread at a time.
class MediaDecoder {
 public:
  virtual ~MediaDecoder() = default;

  virtual const MediaInfo& info() const = 0;

  /// Tracks count from 0 within their kind. The first of each is selected to begin with.
  virtual void SelectVideoTrack(int track) = 0;
  virtual void SelectAudioTrack(int track) = 0;

  /// Fails if the file ends before it says it does, or if its times go back where the figures were read. It
  /// looks at the end only, and decodes nothing.
  virtual Result<> CheckWhole() = 0;

  /// The frame on display at that time, in the colours that its matrix and range give. The next one is at its
  /// `until`. Damage and a cut-off end are errors, never an early last frame.
  virtual Result<VideoFrame> FrameAt(double seconds, const FrameOptions& options) = 0;

  /// Fills `samples` from sample frame `first` on, converted to `format`; gaps in the track are silence.
  /// Returns how many samples it wrote, which is fewer only at the end.
  virtual Result<std::size_t> ReadSamples(std::int64_t first, AudioFormat format,
                                          std::span<float> samples) = 0;

  /// Makes the read that is under way, and every later one, fail soon. Any thread may call this.
  virtual void Abort() = 0;
};

/// The host's decoders: `Engine::mediaOpener`. Safe to use from any thread.
class MediaOpener {
 public:
  virtual ~MediaOpener() = default;

  /// Fails for a file that is missing, empty, or holds neither pictures nor sound.
  virtual Result<std::unique_ptr<MediaDecoder>> Open(const MediaSource& source) const = 0;
};

}  // namespace velmix
