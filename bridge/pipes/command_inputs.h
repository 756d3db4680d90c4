#pragma once

#include "bridge/pipes/bytes_inputs.h"

namespace velmix {

/// A command's byte inputs from run to run. What is handed over before a run has been built is held, in its
/// order, for that run. What is handed over after a run is over, with no start requested, is dropped, so that
/// it can't open the next one. Main thread only.
class CommandInputs {
 public:
  explicit CommandInputs(FfmpegCommand& command) : command_(command) {}

  /// For `Build`: makes the run's inputs and gives their share of the command text.
  Result<std::string> BuildAndStart(std::vector<std::string> inputOptions);
  /// For `Clean` and `OnRunEnded`: ends the writers and drops what they had not written.
  void Discard();
  /// For a `Build` that takes frames: what is handed over until `BuildAndStart` is held for the run that it
  /// builds. A stop before then drops it, unless another start has been requested.
  void HoldForBuild() { building_ = true; }
  bool building() const { return building_; }

  void Add(InputBuffer buffer, int inputNo) { HandOver({inputNo, std::move(buffer)}); }
  void End(int inputNo) { HandOver({inputNo, std::nullopt}); }

  /// The inputs of the run under way. Null unless they take bytes. A writer that fails makes it null at any
  /// moment, so ask once and go by that answer.
  const FfmpegBytesInputs* open() const;
  /// What is handed over now is for a run that has not been built.
  bool holding() const;
  std::size_t heldCount() const;
  /// Those held for one input, oldest first.
  std::vector<ByteView> HeldBuffers(int inputNo) const;
  /// The input's end is held.
  bool HoldsEnd(int inputNo) const;
  /// Nothing has been handed over yet for the run that the next buffer would go to.
  bool unfed() const { return holding() ? held_.empty() : !fed_; }
  /// No buffer waits for a writer of the run under way.
  bool IsEmpty() const {
    const FfmpegBytesInputs* inputs = open();
    return !inputs || inputs->IsEmpty();
  }

 private:
  struct Item {
    int inputNo;
    /// None ends the input.
    std::optional<InputBuffer> buffer;
  };

  void HandOver(Item item);
  void Pass(Item item);

  FfmpegCommand& command_;
  std::unique_ptr<FfmpegBytesInputs> bytesInputs_;
  std::vector<Item> held_;
  bool everBuilt_ = false;
  bool building_ = false;
  bool fed_ = false;
};

}  // namespace velmix
