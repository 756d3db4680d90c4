#include "bridge/extensions/player/bytes_player_command.h"

#include <algorithm>

#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {

bool FfmpegBytesPlayerCommand::TryAddInputBytes(Bytes bytes, int inputNo) {
  if (!gathering_ && !bytesInputs_.open()) return false;
  AddInputBytes(std::move(bytes), inputNo);
  return true;
}

void FfmpegBytesPlayerCommand::HandOver(Item item) {
  if (gathering_ || bytesInputs_.holding()) {
    tempBytes_.push_back(std::move(item));
  } else {
    Pass(std::move(item));
  }
}

void FfmpegBytesPlayerCommand::Pass(Item item) {
  if (item.bytes) {
    bytesInputs_.Add(std::move(*item.bytes), item.inputNo);
  } else {
    bytesInputs_.End(item.inputNo);
  }
}

Task<Result<>> FfmpegBytesPlayerCommand::allCoroutine() {
  if (AutoStreamSettings) {
    gathering_ = true;
    auto probing = ProbeUntilPicture();
    const Result<> probed = co_await probing;
    if (!probed) co_return probed;
    gathering_ = false;
  }

  const Result<std::string> inputs = bytesInputs_.BuildAndStart(InputByteOptions);
  if (!inputs) co_return inputs.error();
  runOptions_ += *inputs;
  for (Item& item : std::exchange(tempBytes_, {})) Pass(std::move(item));
  auto completing = ResetCoroutine();
  co_return co_await completing;
}

bool FfmpegBytesPlayerCommand::EachInputHas(bool buffer) const {
  for (int inputNo = 0; inputNo < std::ssize(InputByteOptions); ++inputNo) {
    const auto matches = [&](const Item& item) { return item.inputNo == inputNo && !!item.bytes == buffer; };
    if (std::ranges::none_of(tempBytes_, matches)) return false;
  }
  return true;
}

Task<Result<>> FfmpegBytesPlayerCommand::ProbeUntilPicture() {
  for (std::size_t probedItems = 0;;) {
    co_await Until(
        [&] { return EachInputHas(false) || (tempBytes_.size() > probedItems && EachInputHas(true)); });
    probedItems = tempBytes_.size();
    const bool isAll = EachInputHas(false);

    ProbedMedia media;
    for (int inputNo = 0; inputNo < std::ssize(InputByteOptions); ++inputNo) {
      auto probing = ProbeGathered(inputNo, media);
      const Result<> probed = co_await probing;
      if (!probed) co_return probed;
    }
    if (std::ranges::any_of(media.streams,
                            [](const auto& each) { return each.Width > 0 && each.Height > 0; })) {
      media.duration = 0;  // that of the first few buffers would end the playing early
      TakeProbe(std::move(media));
      co_return Result<>();
    }
    if (isAll) co_return Error{"The bytes hold no picture"};
  }
}

Task<Result<>> FfmpegBytesPlayerCommand::ProbeGathered(int inputNo, ProbedMedia& media) {
  Bytes gathered;
  for (const Item& item : tempBytes_) {
    if (item.inputNo == inputNo && item.bytes)
      gathered.insert(gathered.end(), item.bytes->begin(), item.bytes->end());
  }
  probeFile_ = engine().folders().temporaryCache + "/" + NewPipeName();
  if (Result<> written = WriteFile(probeFile_, gathered); !written) co_return written;
  auto probing = FfprobeCoroutine(probeFile_, inputNo, media);
  const Result<> probed = co_await probing;
  RemoveFile(std::exchange(probeFile_, {}));
  co_return probed;
}

void FfmpegBytesPlayerCommand::OnRunEnded() {
  bytesInputs_.Discard();
  FfmpegPlayerCommand::OnRunEnded();
}

void FfmpegBytesPlayerCommand::Clean() {
  if (std::exchange(gathering_, false) && !IsStartPending()) tempBytes_.clear();
  bytesInputs_.Discard();
  FfmpegPlayerCommand::Clean();
  if (!probeFile_.empty()) RemoveFile(std::exchange(probeFile_, {}));
}

}  // namespace velmix
