#include "desktop/media/demuxer.h"

#include <algorithm>
#include <cmath>

namespace velmix {
namespace {

/// Containers that hold their media themselves. libav also knows playlists and scripts that open other files,
/// and takes pictures and plain text for videos.
constexpr const char* kContainers =
    "mov,matroska,avi,mpegts,mpeg,flv,ogg,asf,nut,mxf,dv,ivf,gif,yuv4mpegpipe,h264,hevc,mpegvideo,"
    "mp3,wav,w64,aiff,caf,flac,aac,ac3,eac3,amr,wv";

/// A sound track's first samples often lie this little before the first frame, to prime its decoder.
constexpr double kPrimingSeconds = 0.05;
/// Packets come in decoding order, which puts no frame more than this many places from its own.
constexpr std::size_t kReorderedFrames = 16;
/// How much shorter than it claims a whole file may be.
constexpr double kLengthSlackSeconds = 0.25;

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

Result<> Demuxer::Rewind() {
  atStart_ = false;
  auto reader = input_->NewReader();
  AVFormatContext* opening = Own(avformat_alloc_context()).release();  // a failed open frees it
  opening->pb = reader.get();
  opening->io_open = &RefuseToOpen;
  opening->format_whitelist = av_strdup(kContainers);
  // As FFmpeg's command line opens a transport stream, so that both find the same tracks. Without it, the
  // streams are taken as found once those that the programs name are described, and a sound that only its
  // packets name, as AAC in an M2TS, is missed where these come after the picture has been described.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "scan_all_pmts", "1", 0);
  const int opened = avformat_open_input(&opening, "", nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return Error{"The file is not a video or a sound, or it is cut off."};
  Owned<AVFormatContext> format(opening);
  if (const int code = avformat_find_stream_info(opening, nullptr); code < 0) {
    return LibavError("The file can't be read", code);
  }
  if (format->nb_streams < streamsAtFirst_) return Error{"The file has changed."};
  const bool first = !format_;
  format_ = std::move(format);
  reader_ = std::move(reader);
  if (first) {
    streamsAtFirst_ = format_->nb_streams;
    zero_ = FindZero();
  }
  lastDecoded_.assign(streamsAtFirst_, AV_NOPTS_VALUE);
  atStart_ = true;
  return {};
}

bool Demuxer::Seek(int stream, double seconds) {
  atStart_ = false;
  std::ranges::fill(lastDecoded_, AV_NOPTS_VALUE);
  return av_seek_frame(format_.get(), stream, ToTimestamp(stream, seconds), AVSEEK_FLAG_BACKWARD) >= 0;
}

Result<bool> Demuxer::Read(int stream, AVPacket& packet) {
  atStart_ = false;
  do {
    av_packet_unref(&packet);
    const int code = input_->aborted() ? AVERROR_EXIT : av_read_frame(format_.get(), &packet);
    if (code == AVERROR_EOF && reader_->error == 0) {
      readToEnd_ = true;
      return false;
    }
    if (code < 0) return LibavError("The file can't be read", reader_->error ? reader_->error : code);
    if (GoesBack(packet)) {
      wentBack_ = true;
      return TimesGoBack();
    }
    const std::int64_t begin = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (begin != AV_NOPTS_VALUE) {
      const double ticks = static_cast<double>(begin) + static_cast<double>(packet.duration);
      reached_ = std::max(reached_, ticks * av_q2d(this->stream(packet.stream_index).time_base));
    }
  } while (packet.stream_index != stream);
  return true;
}

bool Demuxer::GoesBack(const AVPacket& packet) {
  const auto index = static_cast<std::size_t>(packet.stream_index);
  if (index >= lastDecoded_.size() || packet.dts == AV_NOPTS_VALUE) return false;
  const AVMediaType kind = stream(packet.stream_index).codecpar->codec_type;
  if (kind != AVMEDIA_TYPE_VIDEO && kind != AVMEDIA_TYPE_AUDIO) return false;
  // Decoding times never go back in one stream, though presentation times do where frames are reordered.
  if (lastDecoded_[index] != AV_NOPTS_VALUE && packet.dts < lastDecoded_[index]) return true;
  lastDecoded_[index] = packet.dts;
  return false;
}

bool Demuxer::ListsEveryPacket() const { return std::string_view(format_->iformat->name).starts_with("mov"); }

bool Demuxer::EndedEarly() const {
  // These list every packet, which settles it.
  if (ListsEveryPacket()) {
    return std::ranges::any_of(std::span(format_->streams, format_->nb_streams), [this](AVStream* stream) {
      const AVIndexEntry* last =
          avformat_index_get_entry(stream, avformat_index_get_entries_count(stream) - 1);
      return last && last->pos + last->size > input_->size();
    });
  }
  // A length that libav has only estimated from what is there tells nothing.
  if (format_->duration_estimation_method != AVFMT_DURATION_FROM_STREAM || format_->duration <= 0)
    return false;
  return reached_ < static_cast<double>(format_->duration) / AV_TIME_BASE - kLengthSlackSeconds;
}

Result<> Demuxer::CheckWhole() {
  const std::vector<int> tracks = Tracks(AVMEDIA_TYPE_VIDEO);
  if (tracks.empty() || !EndedEarly()) return {};
  const double claimedEnd = static_cast<double>(format_->duration) / AV_TIME_BASE - zero_;
  // Quickly if the index can be trusted, and else packet by packet.
  for (const bool quickly : {true, false}) {
    if (quickly ? !Seek(tracks[0], claimedEnd) : !Rewind()) continue;
    ReadToEnd();
    if (!EndedEarly()) return {};
  }
  return CutOff();
}

void Demuxer::MeasureIfNeeded() {
  if (format_->duration <= 0) ReadToEnd();
}

void Demuxer::ReadToEnd() {
  constexpr int kNoStream = -1;
  (void)Read(kNoStream,
             *Own(av_packet_alloc()));  // an error leaves the end unreached, which is answer enough
}

std::vector<double> Demuxer::FrameTimes(int stream, double seconds) {
  std::vector<double> times;
  // From the packets, not from an index: an index holds decoding times, which B-frames put out of step with
  // the frames' own.
  if (atStart() || Rewind()) {
    const Owned<AVPacket> packet = Own(av_packet_alloc());
    std::size_t beyond = 0;
    // A damaged packet ends the list early: the pace is read from those before, and decoding tells the rest.
    for (Result<bool> read = Read(stream, *packet); read && *read && beyond <= kReorderedFrames;
         read = Read(stream, *packet)) {
      if (packet->flags & AV_PKT_FLAG_DISCARD) continue;  // an edit list hides it
      untimed_ = untimed_ || packet->pts == AV_NOPTS_VALUE;
      const std::int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
      if (stamp == AV_NOPTS_VALUE) continue;
      if (const double time = ToSeconds(stream, stamp); time <= seconds) {
        times.push_back(time);
      } else {
        ++beyond;
      }
    }
  }
  std::ranges::sort(times);
  return times;
}

double Demuxer::ToSeconds(int index, std::int64_t timestamp) const {
  return static_cast<double>(timestamp) * av_q2d(stream(index).time_base) - zero_;
}

std::int64_t Demuxer::ToTimestamp(int index, double seconds) const {
  return std::llround((seconds + zero_) / av_q2d(stream(index).time_base));
}

std::vector<int> Demuxer::Tracks(AVMediaType kind) const { return TracksOf(kind, true); }

std::vector<int> Demuxer::UndescribedTracks(AVMediaType kind) const { return TracksOf(kind, false); }

std::vector<int> Demuxer::TracksOf(AVMediaType kind, bool described) const {
  std::vector<int> tracks;
  for (const AVStream* stream : std::span(format_->streams, streamsAtFirst_)) {
    const AVCodecParameters& codec = *stream->codecpar;
    if (codec.codec_type != kind || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) continue;
    const bool known = kind == AVMEDIA_TYPE_VIDEO ? Bitmap::CanHold({codec.width, codec.height})
                                                  : codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0;
    if (known == described) tracks.push_back(stream->index);
  }
  return tracks;
}

double Demuxer::FindZero() const {
  if (format_->start_time == AV_NOPTS_VALUE) return 0;
  const double fileStart = static_cast<double>(format_->start_time) / AV_TIME_BASE;
  const std::vector<int> tracks = Tracks(AVMEDIA_TYPE_VIDEO);
  if (tracks.empty() || stream(tracks[0]).start_time == AV_NOPTS_VALUE) return fileStart;
  // Counted from the priming, every step of a frame's length would land just before its frame.
  const double videoStart =
      static_cast<double>(stream(tracks[0]).start_time) * av_q2d(stream(tracks[0]).time_base);
  return videoStart - fileStart < kPrimingSeconds ? videoStart : fileStart;
}

}  // namespace velmix
