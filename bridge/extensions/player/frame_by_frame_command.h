#pragma once

#include "bridge/extensions/player/player_command.h"

namespace velmix {

/// Decodes a file from its start, a frame for each request, and skips none. It never stops by itself.
///
///     const bool drawn = co_await reader.GetNextFrame();
///     if (drawn) Use(target.VideoTexture);
class FfmpegGetTexturePerFrameCommand final : public FfmpegPlayerCommand {
 public:
  explicit FfmpegGetTexturePerFrameCommand(const ExtendedFamily& family);

  /// Ends once one more frame has been drawn. False if none will be: the media has ended, or the run is over.
  Task<bool> GetNextFrame();

 private:
  void Build() override;
};

}  // namespace velmix
