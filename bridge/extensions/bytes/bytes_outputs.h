#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bridge/pipes/pipe_workers.h"

namespace velmix {

class ExtendedFamily;
class FfmpegCommand;
class MainQueue;

/// The outputs of one run that are read back into memory. Each has a pipe that FFmpeg writes as a file, and a
/// thread that reads it into a queue without bound. A kind only says how a pipe is made. Main thread only.
class FfmpegBytesOutputs {
 public:
  /// A command that gives bytes.
  class IOutputControl {
   public:
    virtual ~IOutputControl() = default;

    virtual std::optional<Bytes> GetOutputBytes(int outputNo) = 0;
    virtual int OutputOptionsCount() const = 0;
  };

  /// The family's kind, with one output for each entry of options.
  static std::unique_ptr<FfmpegBytesOutputs> GetNewInstance(std::vector<std::string> outputOptions,
                                                            FfmpegCommand& command,
                                                            const ExtendedFamily& family);

  FfmpegBytesOutputs(std::vector<std::string> outputOptions, FfmpegCommand& command);
  virtual ~FfmpegBytesOutputs() = default;

  /// Makes the pipes, starts their readers, and gives the outputs' share of the command text.
  Result<std::string> BuildAndStart();

  /// Takes the oldest block, without waiting. Every block but a stream's last has `BLOCK_SIZE` bytes. An
  /// output that does not exist is logged as an error.
  std::optional<Bytes> GetOutputBytes(int outputNo);

  /// Queues what has arrived, ends the readers and removes the pipes. The queues can still be polled.
  void Dispose() { workers_.Stop(); }

  static constexpr int BUFFER_SIZE = 5000000;
  static constexpr int BLOCK_SIZE = 1024;

 protected:
  /// Makes a pipe of a new name, for us to read. Called for each output in turn.
  virtual Result<std::unique_ptr<NamedPipe>> GenerateFileName() = 0;

  FfmpegCommand& CommandObj;

 private:
  /// Holds runs of whole blocks, as they were read. They are cut apart only when polled.
  struct Queue {
    std::mutex mutex;
    std::deque<Bytes> runs;
    std::size_t takenOfFirst = 0;
  };

  Result<> StreamRead(Pipe& reader, int streamId);
  void Enqueue(int streamId, ByteView blocks);

  const std::vector<std::string> outputOptions_;
  const std::shared_ptr<MainQueue> mainQueue_;
  std::vector<Queue> OutputBytes;
  PipeWorkers workers_;
};

}  // namespace velmix
