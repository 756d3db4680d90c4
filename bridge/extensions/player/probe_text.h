#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velmix {

/// One stream of a player's input.
struct FfmpegStream {
  enum class Type { OTHER = -1, VIDEO, AUDIO, DATA };

  Type CodecType = Type::VIDEO;
  /// As the picture is shown, that is after its display rotation.
  int Width = 0;
  int Height = 0;
  int Channels = 0;
  int SampleRate = 0;
  /// Seconds for each frame of a picture. 0 if it is not known.
  double TimeBase = 0;
  /// Where a probe has found it: the number of FFmpeg's input, and its index there.
  int Input = 0;
  std::optional<int> Index;
};

/// What the probes of a player's inputs have found. A figure that is not known is 0.
struct ProbedMedia {
  std::vector<FfmpegStream> streams;
  /// Seconds, of the shortest stream.
  float duration = 0;
  /// The smallest count.
  int frames = 0;
  /// Seconds for each frame, of the last video stream whose rate is known. Each stream has its own.
  double timeBase = 0;
};

/// Adds what "ffprobe -show_streams" has printed for input number `input`. Any text will do: a record that is
/// cut off gives no stream. A stream counts as shorter than another if it is so by more than `margin`
/// seconds.
void ParseProbeText(std::string_view text, int input, float margin, ProbedMedia& media);

}  // namespace velmix
