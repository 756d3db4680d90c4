#include "bridge/extensions/bytes/bytes_outputs.h"

#include <algorithm>

#include "bridge/extensions/extended_family.h"
#include "bridge/ffmpeg_command.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

std::unique_ptr<FfmpegBytesOutputs> FfmpegBytesOutputs::GetNewInstance(std::vector<std::string> outputOptions,
                                                                       FfmpegCommand& command,
                                                                       const ExtendedFamily& family) {
  return family.MakeBytesOutputs(std::move(outputOptions), command);
}

FfmpegBytesOutputs::FfmpegBytesOutputs(std::vector<std::string> outputOptions, FfmpegCommand& command)
    : CommandObj(command),
      outputOptions_(std::move(outputOptions)),
      mainQueue_(command.engine().mainQueue()),
      OutputBytes(outputOptions_.size()) {}

Result<std::string> FfmpegBytesOutputs::BuildAndStart() {
  std::string text = " ";
  for (int i = 0; i < std::ssize(outputOptions_); ++i) {
    auto pipe = GenerateFileName();
    if (!pipe) return pipe.error();
    text += fmt::format(" {} {} ", outputOptions_[i], Quoted((*pipe)->path()));
    workers_.StartReader(std::move(*pipe), [this, i](Pipe& reader) { return StreamRead(reader, i); });
  }
  return text;
}

std::optional<Bytes> FfmpegBytesOutputs::GetOutputBytes(int outputNo) {
  if (outputNo < 0 || outputNo >= std::ssize(OutputBytes)) {
    LogError("The FFmpeg command has no output {}", outputNo);
    return std::nullopt;
  }
  Queue& queue = OutputBytes[outputNo];
  std::lock_guard lock(queue.mutex);
  if (queue.runs.empty()) return std::nullopt;

  const ByteView rest = ByteView(queue.runs.front()).subspan(queue.takenOfFirst);
  Bytes block(rest.begin(), rest.begin() + std::min<std::ptrdiff_t>(BLOCK_SIZE, std::ssize(rest)));
  queue.takenOfFirst += block.size();
  if (block.size() == rest.size()) {
    queue.runs.pop_front();
    queue.takenOfFirst = 0;
  }
  return block;
}

Result<> FfmpegBytesOutputs::StreamRead(Pipe& reader, int streamId) {
  Bytes buffer(std::size_t{64} * BLOCK_SIZE);
  std::size_t filled = 0;
  Result<> outcome;
  // A stop leaves time for all that a pipe can hold, but not for an FFmpeg that writes on and on.
  for (std::size_t readSinceStop = 0; readSinceStop <= BUFFER_SIZE;) {
    const auto count = reader.Read(std::span(buffer).subspan(filled));
    if (!count) outcome = count.error();
    if (!count || *count == 0) break;
    if (workers_.stopping()) readSinceStop += *count;

    filled += *count;
    const std::size_t whole = filled - filled % BLOCK_SIZE;
    if (whole == 0) continue;
    Enqueue(streamId, ByteView(buffer).first(whole));
    filled -= whole;
    std::copy_n(buffer.data() + whole, filled, buffer.data());
  }
  if (filled > 0) Enqueue(streamId, ByteView(buffer).first(filled));
  return outcome;
}

void FfmpegBytesOutputs::Enqueue(int streamId, ByteView blocks) {
  Bytes run(blocks.begin(), blocks.end());
  {
    std::lock_guard lock(OutputBytes[streamId].mutex);
    OutputBytes[streamId].runs.push_back(std::move(run));
  }
  mainQueue_->Wake();
}

}  // namespace velmix
