#include "desktop/media/describe.h"

#include "desktop/media/frame_rhythm.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/parseutils.h>
}

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmix {
namespace {

/// Sound that outlasts the picture by less than this is its encoder's padding, and makes the media no longer.
constexpr double kPaddingSeconds = 0.25;
constexpr double kUsualFrameRate = 30;

bool IsMatroska(const Demuxer& demuxer) {
  return std::string_view(demuxer.format().iformat->name).starts_with("matroska");
}

double StreamStart(const Demuxer& demuxer, const AVStream& stream) {
  return stream.start_time == AV_NOPTS_VALUE ? 0 : demuxer.ToSeconds(stream.index, stream.start_time);
}

std::optional<double> StreamEnd(const Demuxer& demuxer, const AVStream& stream) {
  const AVDictionaryEntry* tag = av_dict_get(stream.metadata, "DURATION", nullptr, 0);
  if (std::int64_t end = 0; IsMatroska(demuxer) && tag && av_parse_time(&end, tag->value, 1) == 0) {
    return static_cast<double>(end) / AV_TIME_BASE - demuxer.zero();
  }
  if (stream.duration <= 0) return std::nullopt;
  return StreamStart(demuxer, stream) + static_cast<double>(stream.duration) * av_q2d(stream.time_base);
}

double ContainerEnd(const Demuxer& demuxer) {
  // Where the streams tell their own ends: a container's length counts from its start or from timestamp 0,
  // and an MP4's takes in a delay before its first frame.
  std::optional<double> streamsEnd;
  for (const AVMediaType kind : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
    for (const int index : demuxer.Tracks(kind)) {
      if (const auto end = StreamEnd(demuxer, demuxer.stream(index)))
        streamsEnd = std::max(streamsEnd.value_or(*end), *end);
    }
  }
  const double packetsEnd = demuxer.reached() - demuxer.zero();
  const AVFormatContext& format = demuxer.format();
  if (!streamsEnd && format.duration <= 0) return packetsEnd;
  // Matroska counts its length from timestamp 0, the others from their start.
  const bool fromStart = format.start_time != AV_NOPTS_VALUE && !IsMatroska(demuxer);
  const double start = fromStart ? static_cast<double>(format.start_time) : 0;
  const double end =
      streamsEnd.value_or((start + static_cast<double>(format.duration)) / AV_TIME_BASE - demuxer.zero());
  // Some containers, and some streams, count their length from timestamp 0 where libav counts from the start,
  // as NUT and ASF do: a length that runs on past every packet of the whole file is not to be trusted.
  return demuxer.readToEnd() ? std::min(end, packetsEnd) : end;
}

int Rotation(const AVStream& stream) {
  std::size_t size = 0;
  const std::uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (!matrix || size < 9 * sizeof(std::int32_t)) return 0;
  const double anticlockwise = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
  if (!std::isfinite(anticlockwise)) return 0;
  return static_cast<int>(-std::lround(anticlockwise / 90) & 3) * 90;
}

double FrameRate(const AVStream& stream, std::span<const double> frameTimes, double end) {
  const double average = av_q2d(stream.avg_frame_rate), base = av_q2d(stream.r_frame_rate);
  // The declared rates may be a multiple of the real ones, such as 120 for a clip of 24 and 30 a second, or
  // an average over a stall: only the frames themselves tell their pace.
  const double declared[] = {base, average};
  if (auto rate = SteadyRate(frameTimes, end, declared)) return *rate;
  // A steady clip whose last frame is cut short averages a little off its true rate.
  if (base > 0 && base <= kFastestFrameRate && (!(average > 0) || std::abs(average / base - 1) < 0.0005)) {
    return base;
  }
  return average > 0 && average <= kFastestFrameRate ? average : kUsualFrameRate;
}

}  // namespace

MediaInfo Describe(const Demuxer& demuxer, int videoStream, int audioStream, std::vector<double> frameTimes) {
  MediaInfo info;
  info.duration = std::max(0.0, ContainerEnd(demuxer));
  info.zero = demuxer.zero();
  info.videoTracks = static_cast<int>(demuxer.Tracks(AVMEDIA_TYPE_VIDEO).size());
  info.audioTracks = static_cast<int>(demuxer.Tracks(AVMEDIA_TYPE_AUDIO).size());
  info.unreadableAudioTracks = static_cast<int>(demuxer.UndescribedTracks(AVMEDIA_TYPE_AUDIO).size());
  for (const AVChapter* chapter : std::span(demuxer.format().chapters, demuxer.format().nb_chapters)) {
    const double start = static_cast<double>(chapter->start) * av_q2d(chapter->time_base);
    info.chapters.push_back(std::max(0.0, start - demuxer.zero()));
  }
  std::ranges::sort(info.chapters);

  if (audioStream >= 0) {
    const AVCodecParameters& codec = *demuxer.stream(audioStream).codecpar;
    info.audio = {codec.sample_rate, codec.ch_layout.nb_channels};
  }
  if (videoStream >= 0) {
    const AVStream& stream = demuxer.stream(videoStream);
    info.size = {stream.codecpar->width, stream.codecpar->height};
    const AVRational shape =
        av_guess_sample_aspect_ratio(&demuxer.format(), demuxer.format().streams[videoStream], nullptr);
    if (shape.num > 0) info.pixelAspect = std::clamp(av_q2d(shape), 0.1, 10.0);
    info.rotation = Rotation(stream);
    const double end = StreamEnd(demuxer, stream).value_or(info.duration);
    if (end > 0 && std::abs(info.duration - end) < kPaddingSeconds) info.duration = end;
    info.frameRate = FrameRate(stream, frameTimes, std::min(end, info.duration));
    // A muxer may end the stream as its last frame begins: that frame still shows for a frame's length.
    const double lastEnd = frameTimes.empty() ? 0 : frameTimes.back() + 1 / info.frameRate;
    info.duration = std::max(info.duration, lastEnd);
    info.frameTimes = std::move(frameTimes);
    // Not the count in the header, which includes the frames that an edit list hides. Nor one that ends
    // before the last frame does, as a length estimated from the last timestamps may.
    const double shown = std::max(std::min(end, info.duration), lastEnd) - StreamStart(demuxer, stream);
    info.frameCount = std::max<std::int64_t>(1, std::llround(shown * info.frameRate));
  }
  return info;
}

}  // namespace velmix
