/*
 * Copies a video frame by frame from a reader command to a writer command, with one texture on the
 * same object between them. The routine waits for the writer, then alternates one read with one
 * write, so no frame is overwritten before it is passed on.
 */
#include "samples/components/batch_texture.h"

#include "bridge/extensions/player/frame_by_frame_command.h"
#include "bridge/texture_writer_command.h"
#include "samples/components/partners.h"

namespace velmix::Vantrel::Sample {

Routine BatchTexture::PassFrames() {
  const auto video = Beside<FfmpegPlayerVideoTexture>(*this);
  const auto writer = Beside<FfmpegWriteFromTexturesCommand>(*this);
  const auto reader = Beside<FfmpegGetTexturePerFrameCommand>(*this);
  // The end counts too, or a writer that ends without having started would hold the routine here.
  co_await Until([&] { return writer->IsAlreadyStart() || writer->HasEnded(); });

  while (!writer->HasEnded()) {
    const bool drawn = co_await reader->GetNextFrame();
    if (!drawn) break;
    auto writing = writer->WriteTexture(video->VideoTexture);
    co_await writing;
    ++frameCount_;
  }
  // A stop would drop the frames that the encoder still holds.
  writer->EndInput();
  co_await Until([&] { return writer->HasEnded(); });
  reader->StopFfmpeg();
  writer->StopFfmpeg();
}

}  // namespace velmix::Vantrel::Sample
