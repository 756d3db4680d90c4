#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/pipes/input_buffer.h"
#include "bridge/pipes/pipe_workers.h"

namespace velmix {

class FfmpegCommand;
class MainQueue;

/// The inputs of one run that are fed from memory. Each has a queue, a pipe that FFmpeg reads as a file, and
/// a thread that writes the one into the other. A kind only says how a pipe is made. Main thread only.
class FfmpegBytesInputs {
 public:
  /// A command that takes bytes.
  class IInputControl {
   public:
    virtual ~IInputControl() = default;

    virtual void AddInputBytes(Bytes bytes, int inputNo) = 0;
    virtual bool InputBytesIsEmpty() const = 0;
    /// Closes the input after the buffers handed over so far, so that FFmpeg can finish by itself.
    virtual void EndInput(int inputNo) = 0;
  };

  /// The kind of the command's family, with one input for each entry of options.
  static std::unique_ptr<FfmpegBytesInputs> GetNewInstance(std::vector<std::string> inputOptions,
                                                           FfmpegCommand& command);

  FfmpegBytesInputs(std::vector<std::string> inputOptions, FfmpegCommand& command);
  virtual ~FfmpegBytesInputs() = default;

  /// Makes the pipes, starts their writers, and gives the inputs' share of the command text.
  Result<std::string> BuildAndStart();

  /// Neither waits. An input that does not exist, or bytes for one that was ended, are logged as errors.
  void AddInputBytes(InputBuffer buffer, int inputNo);
  void EndInput(int inputNo);

  /// No buffer waits for its writer to take it.
  bool IsEmpty() const;
  /// The buffers of an input that wait, and those together with the one that is being written.
  std::size_t QueuedCount(int inputNo) const;
  std::size_t UnwrittenCount(int inputNo) const;

  /// The writers have ended or are ending: by `Dispose`, or because FFmpeg stopped reading an input. A writer
  /// raises it at any moment, so a caller looks once and goes by that look.
  bool IsStop() const;
  /// For tests that make a race show: called right after each look of `IsStop`, with what it saw, before
  /// that is answered. A writer can thus be made to fail between two looks.
  std::function<void(bool stop)> afterStopLook;

  /// Ends the writers at once and removes the pipes. What is queued stays so.
  void Dispose() { workers_.Stop(); }
  /// Goes on with the same queues through new pipes.
  Result<std::string> Restart();

 protected:
  static constexpr int BUFFER_SIZE = 5000000;
  static constexpr int BLOCK_SIZE = 1024;

  /// Makes a pipe of a new name, for us to write. Called for each input in turn.
  virtual Result<std::unique_ptr<NamedPipe>> GenerateFileName() = 0;

  FfmpegCommand& CommandObj;

 private:
  struct Queue {
    mutable std::mutex mutex;
    std::deque<InputBuffer> buffers;
    bool writing = false;
    bool ended = false;
  };

  bool HasInput(int inputNo) const;
  Result<> StreamWrite(Pipe& writer, int streamId);

  const std::vector<std::string> inputOptions_;
  const std::shared_ptr<MainQueue> mainQueue_;
  std::vector<Queue> InputBytes;
  PipeWorkers workers_;
};

}  // namespace velmix
