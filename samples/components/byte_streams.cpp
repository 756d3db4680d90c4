/*
 * Moves raw bytes between a file and FFmpeg commands, or from one command to another. Each
 * component polls once a frame: pieces go in through the input control, and blocks come out of the
 * output control until it has no more. An input must be ended after its last bytes, since the
 * receiver can't know otherwise that nothing follows.
 */
#include "samples/components/byte_streams.h"

#include <algorithm>
#include <array>

#include "bridge/extensions/bytes/bytes_outputs.h"
#include "bridge/pipes/bytes_inputs.h"
#include "common/notice.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix::Vantrel::Sample {

namespace {

constexpr std::array<std::uint8_t, 3> kStartCode = {0, 0, 1};

auto& Inputs(const Handle<FfmpegCommand>& command) {
  return dynamic_cast<FfmpegBytesInputs::IInputControl&>(*command);
}
auto& Outputs(const Handle<FfmpegCommand>& command) {
  return dynamic_cast<FfmpegBytesOutputs::IOutputControl&>(*command);
}

void DrainInto(Bytes& bytes, const Handle<FfmpegCommand>& command, int outputNo) {
  while (const auto block = Outputs(command).GetOutputBytes(outputNo))
    bytes.insert(bytes.end(), block->begin(), block->end());
}

}  // namespace

Routine BytesInputTest::Feed() {
  const Result<Bytes> file = ReadFile(engine().folders().packagedData + "/" + FileName);
  // After a failed read the loop has nothing to do, but the input is still ended below, so the
  // command isn't left waiting.
  if (!file) ShowNotice(engine(), file.error().message);
  for (ByteView rest = file ? ByteView(*file) : ByteView(); !rest.empty();) {
    // The search skips the first byte, or it would find the start code that the piece begins with
    // and cut off nothing, for ever. So 0 0 1 7 0 0 1 8 goes in as two pieces of four bytes.
    const auto end = std::search(rest.begin() + 1, rest.end(), kStartCode.begin(), kStartCode.end());
    Inputs(ToCommand).AddInputBytes(Bytes(rest.begin(), end), 0);
    rest = ByteView(end, rest.end());
    co_await NextFrame();
  }
  Inputs(ToCommand).EndInput(0);
}

Routine BytesOutputTest::Gather() {
  Bytes bytes;
  co_await Until([&] {
    DrainInto(bytes, FromCommand, 0);
    return FromCommand->HasEnded();
  });
  if (FromCommand->HasFailed()) co_return;
  const Result<> written = WriteFile(engine().folders().appData + "/" + FileName, bytes);
  if (!written) ShowNotice(engine(), written.error().message);
}

void BytesSender::Update() {
  // Asked before the outputs are drained. Asked afterwards, it could end an input while the last
  // bytes still wait.
  const bool ended = FromCommand->HasEnded();
  // The end is passed on once for each run. A source that runs again sets the flag again.
  if (ended && !isStarted_) return;
  isStarted_ = !ended;
  for (int outputNo = 0; outputNo < Outputs(FromCommand).OutputOptionsCount(); ++outputNo) {
    Bytes bytes;
    DrainInto(bytes, FromCommand, outputNo);
    if (!bytes.empty()) Inputs(ToCommand).AddInputBytes(std::move(bytes), outputNo);
    if (ended) Inputs(ToCommand).EndInput(outputNo);
  }
  // A player stops by itself, once it has shown what FFmpeg left in its queues.
  if (ended && !ToCommand->IsPlayer()) StartRoutine(StopWhenFinished());
}

Routine BytesSender::StopWhenFinished() {
  co_await Until([&] { return ToCommand->HasEnded(); });
  ToCommand->StopFfmpeg();
}

}  // namespace velmix::Vantrel::Sample
