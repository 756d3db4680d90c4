#pragma once

namespace velmix {

/// Samples are floats from -1 to 1, interleaved. A sample frame is one sample of each channel.
struct AudioFormat {
  int sampleRate = 48000;
  /// One for each speaker: 1, 2, 4 (quad), 5 (surround), 6 (5.1) or 8 (7.1).
  int channels = 2;

  friend bool operator==(AudioFormat, AudioFormat) = default;
};

}  // namespace velmix
