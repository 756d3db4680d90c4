#pragma once

#include <memory>

#include "engine/media/media_decoder.h"

namespace velmix {

/// Decodes with FFmpeg's libraries. Any thread.
class LibavOpener final : public MediaOpener {
 public:
  LibavOpener();
  Result<std::unique_ptr<MediaDecoder>> Open(const MediaSource& source) const override;

  class DecodedTimes;

 private:
  /// Shared with the decoders, which may outlive the opener.
  std::shared_ptr<DecodedTimes> decodedTimes_;
};

}  // namespace velmix
