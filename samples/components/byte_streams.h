#pragma once

#include "bridge/ffmpeg_command.h"

namespace velmix::Vantrel::Sample {

// A `ToCommand` must take bytes, and a `FromCommand` give them. Any other command throws when it is first
// used.

/// Feeds a packaged file to input 0, a piece in each frame, and then ends that input. Pieces begin at the
/// start code 0, 0, 1.
class BytesInputTest final : public Component {
 public:
  std::string FileName;
  Handle<FfmpegCommand> ToCommand;

 private:
  void Start() override { StartRoutine(Feed()); }
  Routine Feed();
};

/// Gathers output 0 of a run, and saves it in the app data folder unless the run fails.
class BytesOutputTest final : public Component {
 public:
  Handle<FfmpegCommand> FromCommand;
  std::string FileName;

 private:
  void Start() override { StartRoutine(Gather()); }
  Routine Gather();
};

/// Passes each output of one command to the input of that number of another. After the last bytes it lets the
/// receiver finish, and then stops it.
class BytesSender final : public Component {
 public:
  Handle<FfmpegCommand> FromCommand;
  Handle<FfmpegCommand> ToCommand;

 private:
  void Update() override;
  Routine StopWhenFinished();

  /// The receiver has yet to be told that the source's run has ended.
  bool isStarted_ = true;
};

}  // namespace velmix::Vantrel::Sample
