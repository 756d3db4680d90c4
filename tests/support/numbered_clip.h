#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/image/bitmap.h"

namespace velmix {

/// A small clip whose frames carry their numbers, up to 255, and whose sound beeps for a tenth of a second
/// at 0.5 s, 1.5 s and so on. It has B-frames, and a key frame every twelve frames.
struct NumberedClip {
  double seconds = 2;
  std::string rate = "30";
  bool picture = true;
  bool sound = true;
  /// Seconds by which the sound starts after the picture.
  double soundStart = 0;
  /// A filter for the numbered frames, such as "select=…".
  std::string filter = "null";
  /// FFmpeg's output options.
  std::vector<std::string> options;

  /// The extension chooses the container. Returns `path`.
  std::string Write(std::string path) const;
};

/// The number on a frame of such a clip, at any size.
int FrameNumber(const Bitmap& frame);

/// When each beep starts, in seconds from the first of the samples.
std::vector<double> BeepTimes(std::span<const float> samples, int sampleRate, int channels);

}  // namespace velmix
