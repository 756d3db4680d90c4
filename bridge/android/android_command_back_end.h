#pragma once

#include "bridge/command_back_end.h"
#include "platform/ffmpeg_kit.h"

namespace velmix {

/// Runs the command as one session of FFmpegKit, and polls that once per frame. Packaged files are copied out
/// first. After the stop it gives no log lines, its `ReturnCode` reads 0, and its `Time` and `Speed` read -1.
class FfmpegCommandImpAndroid final : public FfmpegCommandImpBase {
 public:
  FfmpegCommandImpAndroid(FfmpegCommand& command, FFmpegKit& kit)
      : FfmpegCommandImpBase(command), kit_(kit) {}
  ~FfmpegCommandImpAndroid() override { Cancel(); }

  bool IsRunning() const override { return isRunning_; }
  std::optional<std::string> StdErrLine(std::deque<std::string>& stdErrListForGetLine) override;
  Task<Result<>> StartFfmpegCoroutine(std::string options) override;
  void StopFfmpeg() override { Cancel(); }
  bool IsGetStatusFromImp() const override { return true; }
  float Time() const override;
  double Speed() const override;
  int ReturnCode() const override;
  std::optional<int> EndCode() const override { return endCode_; }
  void Update() override;
  void Dispose() override { Cancel(); }

 private:
  static constexpr std::int64_t kNoSession = -1;

  void Cancel();
  std::shared_ptr<FfmpegSession> Session() const { return kit_.getSession(ffmpegSessionId_); }
  FfmpegStatistics Statistics() const;

  static inline bool isFirstCall_ = true;

  FFmpegKit& kit_;
  std::int64_t ffmpegSessionId_ = kNoSession;
  /// Held beyond a cancel, to learn when and how the run has ended.
  std::shared_ptr<FfmpegSession> started_;
  std::optional<int> endCode_;
  bool isRunning_ = false;
  /// Lines taken from the log and not yet handed out, and how much of the log has been taken.
  std::deque<std::string> outputAllLine_;
  std::size_t stdErrPos_ = 0;
};

}  // namespace velmix
