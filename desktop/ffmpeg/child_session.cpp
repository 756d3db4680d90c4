/*
 * Runs one program and publishes its state, output, statistics and exit code to other threads. An
 * FFmpeg run reads the log and the progress on two helper threads, while the running thread waits
 * for the exit or a cancel. What the threads share is guarded by mutex_, and changed_ wakes the
 * waiters. A cancel just sets a flag; the running thread is the one that stops the child. The
 * return code is set last and marks the end of the session.
 */
#include "desktop/ffmpeg/child_session.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "engine/base/strings.h"
#include "platform/ffmpeg_log.h"
#include "platform/line_reader.h"

namespace velmix {
namespace {

constexpr auto kProbeLimit = std::chrono::seconds(30);
/// How long a child that has closed its log may take to exit.
constexpr auto kExitLimit = std::chrono::seconds(30);
// An exit code above this base stands for a signal: 137 - 128 = 9 is SIGKILL. A code of 255 gives
// 127, which is above SIGSYS and adds no line.
constexpr int kSignalCodeBase = 128;

}  // namespace

void ChildSession::RunFfmpeg(std::span<const std::string> argv, std::chrono::milliseconds cancelGrace) {
  if (cancelled()) return Enter(SessionState::COMPLETED, kFfmpegCancelled);
  auto child = ChildProcess::Start(argv, {.errors = ChildStreams::kPipe, .report = true});
  if (!child) return Fail(child.error());
  Enter(SessionState::RUNNING);

  bool outputIsBroken = false;
  // Both pipes must be drained while the child runs, or it would block on a full one.
  // outputIsBroken needs no lock, since it is read after the join.
  std::thread logReader([&] { outputIsBroken = ReadLog(child->errors()); });
  std::thread progressReader([&] { ReadProgress(child->report()); });
  int code = AwaitExit(*child, cancelGrace);
  // The readers finish before the session completes, so whoever sees the return code also finds
  // the whole log and the last statistics.
  logReader.join();
  progressReader.join();

  // FFmpeg 5 exits with 0 when the disk fills up under a file's last bytes.
  if (code == 0 && outputIsBroken) code = 1;
  if (const int signal = code - kSignalCodeBase; signal > 0 && signal <= SIGSYS) {
    AddLine(fmt::format("FFmpeg was killed by signal {}", signal));
  }
  Enter(SessionState::COMPLETED, code);
}

void ChildSession::RunFfprobe(std::span<const std::string> argv) {
  if (cancelled()) return Enter(SessionState::COMPLETED, kFfmpegCancelled);
  const auto probe = RunProgram(argv, kProbeLimit, [this](ChildProcess& child) {
    Enter(SessionState::RUNNING);
    // A probe writes no file, so a cancel needs no grace.
    return AwaitExitWithin(child, kProbeLimit, {});
  });
  if (!probe) return Fail(probe.error());
  {
    std::lock_guard lock(mutex_);
    // Replaces the output in one step, errors first, before the state says that it is complete.
    output_ = probe->errors + probe->output;
  }
  Enter(SessionState::COMPLETED, probe->exitCode);
}

int ChildSession::AwaitExit(ChildProcess& child, std::chrono::milliseconds cancelGrace) {
  {
    std::unique_lock lock(mutex_);
    // No time limit here, since an encode may take hours. The limit starts to count once the log
    // has ended.
    changed_.wait(lock, [this] { return logEnded_ || cancelled_; });
  }
  const auto code = AwaitExitWithin(child, kExitLimit, cancelGrace);
  return code ? *code : child.Kill();
}

std::optional<int> ChildSession::AwaitExitWithin(ChildProcess& child, std::chrono::milliseconds limit,
                                                 std::chrono::milliseconds cancelGrace) {
  bool waited = false;
  // Waiting for a process can't be woken through changed_, so a helper thread turns its end into a
  // notification. `waited` also becomes true when the limit passes with the child still running;
  // exitCode() then is none.
  std::thread waiter([&] {
    child.Wait(limit);
    std::lock_guard lock(mutex_);
    waited = true;
    changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waited || cancelled_; });
  const bool skipGrace = skipGrace_;
  const bool exited = waited;  // the waiter may set it at any moment once the lock is let go
  lock.unlock();

  // A child that has just exited by itself keeps its own code.
  const bool stop = !exited && !child.exitCode();
  // This must run without the lock: the log reader needs it to take in what FFmpeg writes during
  // the grace, and the waiter needs it to finish.
  if (stop) skipGrace ? child.Kill() : child.Stop(cancelGrace);
  waiter.join();
  return stop ? kFfmpegCancelled : child.exitCode();
}

bool ChildSession::ReadLog(Pipe& pipe) {
  bool outputIsBroken = false;
  LineReader lines(pipe);
  while (const auto line = lines.ReadLine()) {
    outputIsBroken |= TellsOfBrokenOutput(*line);
    AddLine(*line);
  }
  // Taken after the loop, because AddLine locks the same mutex for each line.
  std::lock_guard lock(mutex_);
  logEnded_ = true;
  changed_.notify_all();
  return outputIsBroken;
}

/// A report is lines of "key=value", the last with the key "progress". A value may be "N/A".
void ChildSession::ReadProgress(Pipe& pipe) {
  FfmpegStatistics report;
  LineReader lines(pipe);
  while (const auto line = lines.ReadLine()) {
    // The number ends at the first "x", so "speed=1.5x" gives 1.5. A value that is no number
    // leaves the one from the report before.
    const auto fields = Split(*line, '=');
    const std::string_view key = fields.front();
    if (key == "progress") {
      std::lock_guard lock(mutex_);
      // Published as a whole at the end of a report, so that no caller sees half of one.
      statistics_ = report;
    } else if (const auto value = ParseNumber(fields.back().substr(0, fields.back().find('x')))) {
      if (key == "frame") report.videoFrameNumber = static_cast<int>(*value);
      if (key == "fps") report.videoFps = static_cast<float>(*value);
      // Microseconds to seconds: 2500000 becomes 2.5, and a negative time becomes 0.
      if (key == "out_time_us") report.time = std::max(0.0, *value / 1e6);
      if (key == "speed") report.speed = std::max(0.0, *value);
    }
  }
}

void ChildSession::AddLine(std::string_view line) {
  std::lock_guard lock(mutex_);
  output_.append(line).push_back('\n');
}

void ChildSession::Fail(const Error& error) {
  AddLine(error.message);
  Enter(SessionState::FAILED, kFfmpegNotStarted);
}

void ChildSession::Enter(SessionState state, std::optional<int> returnCode) {
  {
    std::lock_guard lock(mutex_);
    state_ = state;
    returnCode_ = returnCode;
    changed_.notify_all();
  }
  // Called without the lock, so that the callback may use the getters, which take it.
  if (stateChanged_) stateChanged_();
}

void ChildSession::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  changed_.notify_all();
}

bool ChildSession::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void ChildSession::SkipGrace() {
  std::lock_guard lock(mutex_);
  // Wakes nobody. The flag is read once, when a cancel or the exit ends the wait, so it must be
  // set before Cancel to have an effect.
  skipGrace_ = true;
}

bool ChildSession::WaitForEnd(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return returnCode_.has_value(); });
}

SessionState ChildSession::getState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

std::string ChildSession::getOutput(std::size_t from) const {
  std::lock_guard lock(mutex_);
  // A start past the end gives an empty string, where substr alone would throw.
  return output_.substr(std::min(from, output_.size()));
}

std::optional<int> ChildSession::getReturnCode() const {
  std::lock_guard lock(mutex_);
  return returnCode_;
}

std::optional<FfmpegStatistics> ChildSession::getLastReceivedStatistics() const {
  std::lock_guard lock(mutex_);
  return statistics_;
}

}  // namespace velmix
