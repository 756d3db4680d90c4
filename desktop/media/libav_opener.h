#pragma once

#include "engine/media/media_decoder.h"

namespace velmix {

/// Decodes with FFmpeg's libraries.
class LibavOpener final : public MediaOpener {
 public:
  Result<std::unique_ptr<MediaDecoder>> Open(const MediaSource& source) const override;
};

}  // namespace velmix
