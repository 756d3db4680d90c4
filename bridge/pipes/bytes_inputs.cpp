/*
 * Streams buffers from memory into FFmpeg through one pipe and one writer thread for each input.
 * The main thread adds to a queue under that queue's mutex and then notifies the workers, and
 * StreamWrite takes the buffers out in order. The queues belong to this object and not to the
 * writers, so Restart can go on with what is still queued.
 */
#include "bridge/pipes/bytes_inputs.h"

#include <algorithm>

#include "bridge/ffmpeg_command.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

std::unique_ptr<FfmpegBytesInputs> FfmpegBytesInputs::GetNewInstance(std::vector<std::string> inputOptions,
                                                                     FfmpegCommand& command) {
  return command.family().MakeBytesInputs(std::move(inputOptions), command);
}

// InputBytes gets its final size here: a queue holds a mutex and can't be moved, and the writers
// keep references to the queues. The size comes from inputOptions_, which is declared earlier and
// so is ready by then.
FfmpegBytesInputs::FfmpegBytesInputs(std::vector<std::string> inputOptions, FfmpegCommand& command)
    : CommandObj(command),
      inputOptions_(std::move(inputOptions)),
      mainQueue_(command.engine().mainQueue()),
      InputBytes(inputOptions_.size()) {}

Result<std::string> FfmpegBytesInputs::BuildAndStart() {
  std::string text;
  for (int i = 0; i < std::ssize(inputOptions_); ++i) {
    auto pipe = GenerateFileName();
    // Writers started for earlier inputs keep running after this return, until Dispose or the
    // destructor stops them.
    if (!pipe) return pipe.error();
    // The spaces at both ends keep neighbouring inputs apart in the joined text.
    text += fmt::format(" {} -i {} ", inputOptions_[i], Quoted((*pipe)->path()));
    workers_.StartWriter(std::move(*pipe), [this, i](Pipe& writer) { return StreamWrite(writer, i); });
  }
  return text;
}

Result<std::string> FfmpegBytesInputs::Restart() {
  // Joins the old writers and lowers the stop flag. With the flag still up, new writers would end
  // at once.
  workers_.Reset();
  return BuildAndStart();
}

bool FfmpegBytesInputs::HasInput(int inputNo) const {
  const bool exists = inputNo >= 0 && inputNo < std::ssize(InputBytes);
  if (!exists) LogError("The FFmpeg command has no input {}", inputNo);
  return exists;
}

void FfmpegBytesInputs::AddInputBytes(InputBuffer buffer, int inputNo) {
  if (!HasInput(inputNo)) return;
  Queue& queue = InputBytes[inputNo];
  {
    std::lock_guard lock(queue.mutex);
    if (queue.ended) return LogError("Input {} of the FFmpeg command has been ended", inputNo);
    queue.buffers.push_back(std::move(buffer));
  }
  // Called after the queue's lock is released. The workers call hasWork under their own lock, and
  // it takes the queue's, so notifying with the queue locked could deadlock.
  workers_.Notify();
}

void FfmpegBytesInputs::EndInput(int inputNo) {
  if (!HasInput(inputNo)) return;
  {
    std::lock_guard lock(InputBytes[inputNo].mutex);
    InputBytes[inputNo].ended = true;
  }
  workers_.Notify();
}

bool FfmpegBytesInputs::IsEmpty() const {
  return std::ranges::all_of(InputBytes, [](const Queue& queue) {
    std::lock_guard lock(queue.mutex);
    return queue.buffers.empty();
  });
}

bool FfmpegBytesInputs::IsStop() const {
  // Read once, so that the hook sees the same value that is returned.
  const bool stop = workers_.stopping();
  if (afterStopLook) afterStopLook(stop);
  return stop;
}

std::size_t FfmpegBytesInputs::QueuedCount(int inputNo) const {
  const Queue& queue = InputBytes.at(inputNo);
  std::lock_guard lock(queue.mutex);
  return queue.buffers.size();
}

std::size_t FfmpegBytesInputs::UnwrittenCount(int inputNo) const {
  const Queue& queue = InputBytes.at(inputNo);
  std::lock_guard lock(queue.mutex);
  // With three buffers waiting and one being written, this gives 4.
  return queue.buffers.size() + (queue.writing ? 1 : 0);
}

Result<> FfmpegBytesInputs::StreamWrite(Pipe& writer, int streamId) {
  Queue& queue = InputBytes[streamId];
  const auto hasWork = [&] {
    std::lock_guard lock(queue.mutex);
    return !queue.buffers.empty() || queue.ended;
  };
  // A stop makes this false even if buffers wait, and they stay in the queue.
  while (workers_.WaitUntil(hasWork)) {
    std::unique_lock lock(queue.mutex);
    // Work with no buffer means that the input was ended. Since buffers are taken first, those
    // queued before the end are still written.
    if (queue.buffers.empty()) break;
    const InputBuffer buffer = std::move(queue.buffers.front());
    queue.buffers.pop_front();
    // Set under the same lock as the removal, so UnwrittenCount can't miss the buffer in between.
    queue.writing = true;
    // A pipe write can block for long, and AddInputBytes must not wait for it.
    lock.unlock();

    // The main thread paces itself by both counts, so it hears of each change.
    mainQueue_->Wake();
    const Result<> written = writer.Write(buffer.bytes());
    lock.lock();
    queue.writing = false;
    lock.unlock();
    mainQueue_->Wake();
    // The workers' class takes this error as a reason to stop all writers.
    if (!written) return written;
  }
  return {};
}

}  // namespace velmix
