#include "bridge/extensions/player/probe_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bridge/text/log_lines.h"
#include "engine/base/strings.h"

namespace velmix {
namespace {

using Type = FfmpegStream::Type;

constexpr std::string_view kRecordEnd = "[/STREAM]";

std::optional<int> ParseCount(std::string_view text) {
  const auto number = ParseInteger(text);
  if (!number || *number < 0 || !std::in_range<int>(*number)) return std::nullopt;
  return static_cast<int>(*number);
}

/// Seconds for each frame, from frames for each second as a fraction.
std::optional<double> ParsePeriod(std::string_view text) {
  const auto parts = Split(text, '/');
  if (parts.size() != 2) return std::nullopt;
  const auto frames = ParseLooseNumber(parts[0]), seconds = ParseLooseNumber(parts[1]);
  if (!frames || !seconds || *frames <= 0 || *seconds <= 0) return std::nullopt;
  return static_cast<double>(*seconds) / *frames;
}

std::optional<Type> ParseType(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text == "video") return Type::VIDEO;
  if (text == "audio") return Type::AUDIO;
  return text == "data" ? Type::DATA : Type::OTHER;
}

class Parser {
 public:
  Parser(std::string_view text, float margin, ProbedMedia& media)
      : lines_(Split(text, '\n')), margin_(margin), media_(media) {}

  void ReadAll(int input) {
    while (Advance()) {
      if (line_ == "[STREAM]") ReadRecord(input);
    }
  }

 private:
  bool Advance() {
    if (next_ == lines_.size()) return false;
    line_ = Trim(lines_[next_++]);
    return true;
  }

  /// If the line starts with `key`, leaves only what follows it.
  bool TakeKey(std::string_view key) {
    if (!line_.starts_with(key)) return false;
    line_ = Trim(line_.substr(key.size()));
    return true;
  }

  /// A log may break the line between a key and its value.
  template <typename Parse>
  auto Value(Parse parse) {
    auto value = parse(line_);
    if (value || next_ == lines_.size() || Trim(lines_[next_]) == kRecordEnd) return value;
    value = parse(Trim(lines_[next_]));
    if (value) ++next_;
    return value;
  }

  void ReadRecord(int input) {
    FfmpegStream stream{.Input = input};
    bool sideways = false;
    while (Advance()) {
      if (line_ == kRecordEnd) {
        if (sideways) std::swap(stream.Width, stream.Height);
        return media_.streams.push_back(stream);
      }
      if (TakeKey("index=")) {
        stream.Index = Value(ParseCount);
      } else if (TakeKey("codec_type=")) {
        stream.CodecType = Value(ParseType).value_or(Type::OTHER);
      } else if (TakeKey("rotation=")) {
        sideways = std::abs(std::fmod(std::abs(Value(ParseLooseNumber).value_or(0)), 180.0f) - 90) < 1;
      } else if (stream.CodecType == Type::VIDEO || stream.CodecType == Type::AUDIO) {
        ReadFigure(stream);
      }
    }
  }

  void ReadFigure(FfmpegStream& stream) {
    const float shortest = media_.duration - margin_;
    if (TakeKey("width=")) {
      stream.Width = Value(ParseCount).value_or(0);
    } else if (TakeKey("height=")) {
      stream.Height = Value(ParseCount).value_or(0);
    } else if (TakeKey("channels=")) {
      stream.Channels = Value(ParseCount).value_or(0);
    } else if (TakeKey("sample_rate=")) {
      stream.SampleRate = Value(ParseCount).value_or(0);
    } else if (TakeKey("duration=")) {
      const float duration = std::max(Value(ParseLooseNumber).value_or(0), 0.0f);
      if (duration < shortest || shortest <= 0) media_.duration = duration;
    } else if (shortest <= 0 && TakeKey("TAG:DURATION=")) {
      const auto span = Value(ParseTimeSpan);
      if (span && span->count() >= 0) media_.duration = static_cast<float>(span->count());
    } else if (stream.CodecType == Type::VIDEO && TakeKey("r_frame_rate=")) {
      stream.TimeBase = Value(ParsePeriod).value_or(stream.TimeBase);
      if (stream.TimeBase > 0) media_.timeBase = stream.TimeBase;
    } else if (TakeKey("nb_frames=")) {
      const int frames = Value(ParseCount).value_or(0);
      if (frames < media_.frames || media_.frames <= 0) media_.frames = frames;
    }
  }

  const std::vector<std::string_view> lines_;
  const float margin_;
  ProbedMedia& media_;
  std::size_t next_ = 0;
  std::string_view line_;
};

}  // namespace

void ParseProbeText(std::string_view text, int input, float margin, ProbedMedia& media) {
  Parser(text, margin, media).ReadAll(input);
}

}  // namespace velmix
