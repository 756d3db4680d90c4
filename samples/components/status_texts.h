#pragma once

#include "bridge/ffmpeg_command.h"

namespace velmix {
class Text;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// Follows one run of a command in a text.
class StatusText : public Component {
 public:
  Handle<Text> TextUI;
  Handle<FfmpegCommand> TargetCommand;

  /// The run has failed. One that was stopped has not, nor has one whose back end can't tell.
  bool checkError() const { return TargetCommand->HasFailed(); }

 protected:
  void Start() override { StartRoutine(Follow()); }
  virtual std::string RunningText() const = 0;

 private:
  Routine Follow();
};

class CheckFinished final : public StatusText {
  std::string RunningText() const override { return "Status: Is Running..."; }
};

/// Also starts the command.
class ShowProgress final : public StatusText {
 public:
  static std::string ProgressText(float progress, TimeSpan remaining, float speed);

 private:
  void Start() override;
  std::string RunningText() const override;
};

}  // namespace velmix::Vantrel::Sample
