#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "desktop/ffmpeg/encoder_fallback.h"
#include "platform/ffmpeg_kit.h"

namespace velmix {

class ChildSession;

/// Runs `ffmpeg` and `ffprobe` as child processes. Destroying it cancels what still runs and waits for that.
class ChildFfmpegKit final : public FFmpegKit, public FFprobeKit {
 public:
  /// Looks for the programs in the folder that VELMIX_FFMPEG_DIR names, and then on the search path.
  ChildFfmpegKit();
  /// `cancelGrace` is how long a cancelled FFmpeg may take to close its files.
  ChildFfmpegKit(std::string ffmpeg, std::string ffprobe, std::chrono::milliseconds cancelGrace);
  ~ChildFfmpegKit() override;

  /// The program that the first constructor chooses for "ffmpeg" or "ffprobe".
  static std::string FindProgram(const std::string& name);

  void ignoreSignal(Signal signal) override;
  std::shared_ptr<FfmpegSession> executeAsync(const std::string& command,
                                              std::function<void()> stateChanged) override;
  std::shared_ptr<FfmpegSession> getSession(std::int64_t id) override;
  void cancel_operation(std::int64_t id) override;
  void set_force_stop_flag(std::int64_t id) override;

  using FFprobeKit::execute;
  std::shared_ptr<FfmpegSession> execute(const std::string& arguments, std::stop_token stop) override;

 private:
  using Sessions = std::vector<std::shared_ptr<ChildSession>>;

  struct Entry {
    /// The thread holds the session for as long as it runs it.
    std::weak_ptr<ChildSession> session;
    std::jthread thread;
  };

  void Run(ChildSession& session, const std::string& command, Sessions closing);
  std::shared_ptr<ChildSession> Find(std::int64_t id);

  const std::string ffmpeg_;
  const std::string ffprobe_;
  const std::chrono::milliseconds cancelGrace_;
  EncoderFallback encoderFallback_{ffmpeg_};

  std::mutex mutex_;
  std::int64_t lastId_ = 0;
  std::map<std::int64_t, Entry> entries_;
};

}  // namespace velmix
