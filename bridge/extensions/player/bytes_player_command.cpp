/*
 * Feeds FFmpeg from byte buffers. With `AutoStreamSettings` the buffers are held first, and
 * growing parts of them are written to a temporary file and probed until a stream shows a picture
 * size. Only then are the inputs built and the base player's start routine run, with the held
 * bytes still there for FFmpeg.
 */
#include "bridge/extensions/player/bytes_player_command.h"

#include <algorithm>

#include "bridge/pipes/pipe_names.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {

bool FfmpegBytesPlayerCommand::TryAddInputBytes(Bytes bytes, int inputNo) {
  if (!bytesInputs_.building() && !bytesInputs_.open()) return false;
  AddInputBytes(std::move(bytes), inputNo);
  return true;
}

Task<Result<>> FfmpegBytesPlayerCommand::allCoroutine() {
  if (AutoStreamSettings) {
    bytesInputs_.HoldForBuild();
    auto probing = ProbeUntilPicture();
    const Result<> probed = co_await probing;
    if (!probed) co_return probed;
  }

  const Result<std::string> inputs = bytesInputs_.BuildAndStart(InputByteOptions);
  if (!inputs) co_return inputs.error();
  runOptions_ += *inputs;
  auto completing = ResetCoroutine();
  co_return co_await completing;
}

bool FfmpegBytesPlayerCommand::EachInputHas(bool buffer) const {
  for (int inputNo = 0; inputNo < std::ssize(InputByteOptions); ++inputNo) {
    // With `buffer` true an input fails for having no held buffer, otherwise for not having its
    // end yet.
    if (buffer ? bytesInputs_.HeldBuffers(inputNo).empty() : !bytesInputs_.HoldsEnd(inputNo)) return false;
  }
  return true;
}

Task<Result<>> FfmpegBytesPlayerCommand::ProbeUntilPicture() {
  for (std::size_t probedBuffers = 0;;) {
    co_await Until([&] {
      // A new round needs more buffers than the last one saw, or the same bytes would be probed
      // over and over. After a round with 3 buffers, the fourth starts the next, provided that no
      // input is empty.
      return EachInputHas(false) || (bytesInputs_.heldCount() > probedBuffers && EachInputHas(true));
    });
    probedBuffers = bytesInputs_.heldCount();
    // Read before the probe, so an end that arrives meanwhile still gets a round with all the
    // bytes.
    const bool isAll = EachInputHas(false);

    // New for each round, so that streams found earlier aren't listed twice.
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
  for (const ByteView buffer : bytesInputs_.HeldBuffers(inputNo)) {
    gathered.insert(gathered.end(), buffer.begin(), buffer.end());
  }
  // Kept in a member so that `Clean` can delete the file if the routine is dropped during the
  // probe.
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
  bytesInputs_.Discard();
  FfmpegPlayerCommand::Clean();
  if (!probeFile_.empty()) RemoveFile(std::exchange(probeFile_, {}));
}

}  // namespace velmix
