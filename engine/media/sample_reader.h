#pragma once

#include <cstdint>
#include <span>

namespace velmix {

/// A sound that the audio thread can read at any position, in the format that the reader was made for.
class SampleReader {
 public:
  struct Count {
    std::size_t samples = 0;
    /// The sound ends after them. Fewer samples than asked for without this: the rest is not decoded yet.
    bool ended = false;
  };

  virtual ~SampleReader() = default;

  /// Fills `samples` from sample frame `first` on. It never waits. Reading none tells it what to get ready.
  virtual Count Read(std::int64_t first, std::span<float> samples) = 0;
};

}  // namespace velmix
