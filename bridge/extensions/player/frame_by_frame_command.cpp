/*
 * Turns the player into a reader that moves on by request: the constructor switches pacing off and
 * stopping at each frame on, and `GetNextFrame` waits for one texture write.
 */
#include "bridge/extensions/player/frame_by_frame_command.h"

namespace velmix {

FfmpegGetTexturePerFrameCommand::FfmpegGetTexturePerFrameCommand(const ExtendedFamily& family)
    : FfmpegPlayerCommand(family) {
  SyncFrameRate = false;
  StopPerFrame = true;
  BufferTime = -1;
}

void FfmpegGetTexturePerFrameCommand::Build() {
  ResetClock();
  FfmpegPlayerCommand::Build();
}

Task<bool> FfmpegGetTexturePerFrameCommand::GetNextFrame() {
  const Handle<FfmpegGetTexturePerFrameCommand> self = this;  // the routine is the caller's
  bool drawn = false;
  // `self` is checked first, as the player may be destroyed during the wait. Once `drawn` is set,
  // no second frame is taken.
  co_await Until([&] {
    if (!self) return true;
    drawn = drawn || WriteNextTexture();
    return drawn || IsEOF() || (IsFinished() && !IsStartPending());
  });
  co_return drawn;
}

}  // namespace velmix
