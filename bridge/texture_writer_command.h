#pragma once

#include "bridge/ffmpeg_command.h"
#include "bridge/pipes/command_inputs.h"
#include "engine/image/texture.h"

namespace velmix {

/// A command that encodes pictures made in the app. FFmpeg reads them from a pipe as raw RGBA, top row first.
///
///     writer.InputOptions = "-y -s 1920x1080 -r 30 -thread_queue_size 4";
///     writer.OutputOptions = "-c:v libopenh264 " + Quoted(path);
///     writer.ExecuteFfmpeg();
///     auto end = writer.WaitForEnd();
///     while (HasMoreFrames() && !end.done()) {
///       writer.mWriteNow(RenderNextFrame());
///       co_await Until([&] { return writer.FramesInFlight() < 3; });
///     }
///     writer.EndInput();
///     const RunEnd outcome = co_await end;
class FfmpegWriteFromTexturesCommand : public FfmpegCommand {
 public:
  using FfmpegCommand::FfmpegCommand;

  /// Hands over the picture that the texture holds now, without copying it and without waiting. Frames reach
  /// FFmpeg in the order of these calls, those made before the run was built too. A frame of another size
  /// than the run's first is cut or padded to that. One for a run that is over is dropped.
  void mWriteNow(TexturePtr texture);
  /// The same as a routine, which ends when no earlier frame is waiting any more.
  Routine WriteTexture(TexturePtr texture);

  /// Closes the input after the frames handed over so far, so that FFmpeg finishes by itself.
  void EndInput() { inputs_.End(0); }

  /// Frames that were handed over and are not yet wholly in the pipe. The engine is woken when this falls,
  /// and it falls to 0 when FFmpeg has gone.
  int FramesInFlight() const;
  bool IsEmpty() const { return inputs_.IsEmpty(); }

  /// Options of the frame input, which must give its size and rate.
  std::string InputOptions;
  /// The rest of the command text.
  std::string OutputOptions;
  /// A frame passed to `mWriteNow` is still waiting for its turn.
  bool isProcess = false;

 protected:
  void Build() override;
  void Clean() override { inputs_.Discard(); }
  void OnRunEnded() override { Clean(); }

 private:
  SharedBitmap FrameOf(const Texture& texture);
  /// Handed over, and not yet taken by the writer.
  std::size_t FramesWaiting() const;

  CommandInputs inputs_{*this};
  Size frameSize_;
  std::uint64_t framesHandedOver_ = 0;
};

}  // namespace velmix
