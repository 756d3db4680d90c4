#pragma once

#include "desktop/media/libav.h"
#include "engine/media/media_decoder.h"

namespace velmix {

/// Turns decoded frames into bitmaps, by each frame's own matrix and range. An untagged frame is read as
/// BT.601 in video range, as FFmpeg's tools read it, and as they wrote it if they made it.
class FrameConverter {
 public:
  /// A frame that differs in size from its track is stretched to it.
  Result<Bitmap> Convert(const AVFrame& frame, const MediaInfo& info, const FrameOptions& options);

 private:
  Result<> Scale(const AVFrame& frame, Bitmap& bitmap);

  Owned<SwsContext> scaler_;
};

}  // namespace velmix
