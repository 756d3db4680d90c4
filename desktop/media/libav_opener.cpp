#include "desktop/media/libav_opener.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "desktop/media/audio_track.h"
#include "desktop/media/describe.h"
#include "desktop/media/track_decoder.h"
#include "desktop/media/video_track.h"

namespace velmix {
namespace {

/// A clip's pace is read from this much of its start: the editor takes clips of up to 30 s, and a file
/// without a full index is read packet by packet for it.
constexpr double kPacedSeconds = 60;

}  // namespace

/// The frame times of the clip that was last decoded for them. A clip whose packets lack presentation times
/// takes a while to decode, and the picker, the player and each thumbnail of the trim strip open it anew.
/// Any thread.
class LibavOpener::DecodedTimes {
 public:
  std::vector<double> Of(Demuxer& demuxer, int stream) {
    const std::string& file = demuxer.input().identity();
    {
      std::lock_guard lock(mutex_);
      if (!file.empty() && file == file_ && stream == stream_) return times_;
    }
    std::vector<double> times = TrackDecoder(demuxer, stream).FrameTimes(kPacedSeconds);
    std::lock_guard lock(mutex_);
    file_ = file;
    stream_ = stream;
    times_ = times;
    return times;
  }

 private:
  std::mutex mutex_;
  std::string file_;
  int stream_ = -1;
  std::vector<double> times_;
};

namespace {

class LibavDecoder final : public MediaDecoder {
 public:
  LibavDecoder(std::unique_ptr<MediaInput> input, std::shared_ptr<LibavOpener::DecodedTimes> decodedTimes)
      : demuxer_(std::move(input)), decodedTimes_(std::move(decodedTimes)) {}

  Result<> Open() {
    if (auto opened = demuxer_.Rewind(); !opened) return opened;
    demuxer_.MeasureIfNeeded();
    SelectVideoTrack(0);
    SelectAudioTrack(0);
    if (videoStream_ < 0 && audioStream_ < 0) return Error{"The file has neither pictures nor sound."};
    return {};
  }

  const MediaInfo& info() const override { return info_; }

  void SelectVideoTrack(int track) override { Select(AVMEDIA_TYPE_VIDEO, track, videoStream_); }
  void SelectAudioTrack(int track) override { Select(AVMEDIA_TYPE_AUDIO, track, audioStream_); }

  Result<> CheckWhole() override {
    CloseTracks();
    if (demuxer_.wentBack()) return TimesGoBack();
    return demuxer_.CheckWhole();
  }

  Result<VideoFrame> FrameAt(double seconds, const FrameOptions& options) override {
    if (videoStream_ < 0) return Error{"The file has sound but no picture."};
    audio_.reset();
    if (!video_) video_.emplace(demuxer_, videoStream_, info_);
    return video_->FrameAt(seconds, options);
  }

  Result<std::size_t> ReadSamples(std::int64_t first, AudioFormat format, std::span<float> samples) override {
    if (audioStream_ < 0) return Error{"The file has no sound."};
    video_.reset();
    if (!audio_ || audio_->format() != format) audio_.emplace(demuxer_, audioStream_, format);
    return audio_->Read(first, samples);
  }

  void Abort() override { demuxer_.input().Abort(); }

 private:
  void Select(AVMediaType kind, int track, int& stream) {
    CloseTracks();
    const std::vector<int> tracks = demuxer_.Tracks(kind);
    if (track >= 0 && track < std::ssize(tracks)) stream = tracks[track];
    // The video's frame times stay those of the last video selected.
    std::vector<double> frameTimes = kind == AVMEDIA_TYPE_VIDEO && videoStream_ >= 0
                                         ? demuxer_.FrameTimes(videoStream_, kPacedSeconds)
                                         : std::move(info_.frameTimes);
    // The player shows each frame when its decoder presents it.
    if (kind == AVMEDIA_TYPE_VIDEO && videoStream_ >= 0 && demuxer_.untimed() && !demuxer_.wentBack()) {
      frameTimes = decodedTimes_->Of(demuxer_, videoStream_);
    }
    info_ = Describe(demuxer_, videoStream_, audioStream_, std::move(frameTimes));
  }

  void CloseTracks() {
    video_.reset();
    audio_.reset();
  }

  Demuxer demuxer_;
  const std::shared_ptr<LibavOpener::DecodedTimes> decodedTimes_;
  MediaInfo info_;
  int videoStream_ = -1;
  int audioStream_ = -1;
  /// At most one of them, since they would take each other's packets.
  std::optional<VideoTrack> video_;
  std::optional<AudioTrack> audio_;
};

}  // namespace

LibavOpener::LibavOpener() : decodedTimes_(std::make_shared<DecodedTimes>()) {}

Result<std::unique_ptr<MediaDecoder>> LibavOpener::Open(const MediaSource& source) const {
  // What goes wrong is returned, so libav need not print it.
  static std::once_flag silenced;
  std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);

  auto input = MediaInput::Open(source);
  if (!input) return input.error();
  auto decoder = std::make_unique<LibavDecoder>(std::move(*input), decodedTimes_);
  if (auto opened = decoder->Open(); !opened) return opened.error();
  return std::unique_ptr<MediaDecoder>(std::move(decoder));
}

}  // namespace velmix
