#include "bridge/extensions/android/android_player_back_end.h"

#include <algorithm>

#include "bridge/command_back_end.h"
#include "bridge/extensions/player/player_command.h"
#include "bridge/pipes/pipe_names.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "platform/ffmpeg_kit.h"

namespace velmix {
namespace {

/// A stream that has arrived whole.
class TextPipe final : public Pipe {
 public:
  explicit TextPipe(std::string text) : text_(std::move(text)) {}

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override {
    const std::size_t count = std::min(buffer.size(), unread_.size());
    std::copy_n(unread_.begin(), count, buffer.begin());
    unread_.remove_prefix(count);
    return count;
  }
  Result<> Write(ByteView /*bytes*/) override { return Error{"This pipe is for reading"}; }
  void Release() override {}
  void Close() override {}

 private:
  const std::string text_;
  std::string_view unread_ = text_;
};

}  // namespace

Task<Result<>> FfmpegPlayerImpAndroidBase::OpenFfprobeReaderCoroutine(std::string inputPathAll) {
  auto copying = BuildBeginOptionsCoroutine(inputPathAll);
  co_await copying;
  probeStop_ = std::stop_source();
  auto probing = PlayerCommand.engine().InBackground(
      [&kit = kit_, arguments = ProbeArguments(ReadablePath(inputPathAll)), stop = probeStop_.get_token()] {
        return kit.execute(arguments, stop);
      });
  const std::shared_ptr<FfmpegSession> session = co_await probing;
  if (session->getState() == SessionState::FAILED) co_return Error{std::string(Trim(session->getOutput()))};
  reader_ = std::make_unique<TextPipe>(session->getOutput());
  co_return Result<>();
}

Routine FfmpegPlayerImpAndroidBase::BuildBeginOptionsCoroutine(std::string path) {
  if (!IsPackaged(path) || !PlayerCommand.PathInStreamingAssetsCopy().empty()) co_return;
  auto copying = PlayerCommand.StreamingAssetsCopyPath(std::move(path));
  co_await copying;
}

std::string FfmpegPlayerImpAndroidBase::BuildBeginOptions(const std::string& path) {
  return FfmpegPlayerImpBase::BuildBeginOptions(ReadablePath(path));
}

bool FfmpegPlayerImpAndroidBase::IsPackaged(const std::string& path) const {
  const std::string& folder = PlayerCommand.engine().folders().packagedData;
  return !folder.empty() && Contains(path, folder + "/");
}

std::string FfmpegPlayerImpAndroidBase::ReadablePath(const std::string& path) const {
  return IsPackaged(path) ? PlayerCommand.PathInStreamingAssetsCopy() : path;
}

float FfmpegPlayerImpAndroidBase::Time() const {
  const float time = PlayerCommand.CommandImp()->Time();
  return time < 0 ? time : StartTime + time;
}

void FfmpegPlayerImpAndroidBase::WriteTexture(const TexturePtr& texture, SharedBitmap frame) {
  const GraphicsApi api = PlayerCommand.engine().host().graphics.api;
  if (api != GraphicsApi::kOpenGles3) return FfmpegPlayerImpBase::WriteTexture(texture, std::move(frame));
  const Bitmap bottomRowFirst = FromBottomRowFirst(frame->bytes(), frame->size());
  uploader_.Upload(api, texture, bottomRowFirst.bytes(), frame->size());
}

Result<std::unique_ptr<NamedPipe>> FfmpegPlayerImpAndroidPipe::MakePipe() {
  return MakePipeFile(PlayerCommand, PlayerCommand.engine().folders().appPrivate,
                      NamedPipe::Direction::kWeRead);
}

}  // namespace velmix
