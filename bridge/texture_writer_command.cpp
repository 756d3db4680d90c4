#include "bridge/texture_writer_command.h"

#include <algorithm>

namespace velmix {

void FfmpegWriteFromTexturesCommand::Build() {
  runOptions_.clear();
  if (!AppendOrFail(inputs_.BuildAndStart({" -f rawvideo -pix_fmt rgba " + InputOptions}))) return;
  runOptions_ += " " + OutputOptions;
  IsFinishedBuild = true;
}

void FfmpegWriteFromTexturesCommand::mWriteNow(TexturePtr texture) {
  isProcess = true;
  StartRoutine(WriteTexture(std::move(texture)));
}

Routine FfmpegWriteFromTexturesCommand::WriteTexture(TexturePtr texture) {
  if (!texture) throw std::invalid_argument("there is no texture to write");
  inputs_.Add(FrameOf(*texture), 0);
  texture.reset();  // or the routine would keep a frame that has long been written
  const std::uint64_t number = ++framesHandedOver_;

  const auto isOver = [this] { return !inputs_.holding() && !inputs_.open(); };
  const auto isNext = [&] { return !inputs_.holding() && framesHandedOver_ - FramesWaiting() + 1 >= number; };
  co_await Until([&] { return isOver() || isNext(); });
  if (!isOver() && number == framesHandedOver_) isProcess = false;
}

SharedBitmap FfmpegWriteFromTexturesCommand::FrameOf(const Texture& texture) {
  if (inputs_.unfed()) frameSize_ = texture.size();
  const SharedBitmap& picture = texture.bitmap();
  if (picture && picture->size() == frameSize_) return picture;

  // One frame of a wrong length would shift every later one in the stream.
  Bitmap frame(frameSize_, Rgba{0, 0, 0, 0});
  for (int y = 0; picture && y < std::min(picture->height(), frame.height()); ++y) {
    std::copy_n(picture->row(y), std::min(picture->width(), frame.width()), frame.row(y));
  }
  return Share(std::move(frame));
}

std::size_t FfmpegWriteFromTexturesCommand::FramesWaiting() const {
  const FfmpegBytesInputs* open = inputs_.open();  // once: a writer that fails closes it at any moment
  return inputs_.heldCount() + (open ? open->QueuedCount(0) : 0);
}

int FfmpegWriteFromTexturesCommand::FramesInFlight() const {
  const FfmpegBytesInputs* open = inputs_.open();
  return static_cast<int>(inputs_.heldCount() + (open ? open->UnwrittenCount(0) : 0));
}

}  // namespace velmix
