/*
 * Plays media in runs that callers address by an id of their choice. ffplay_start parses the
 * arguments, registers a run and blocks until it ends, so the other calls come from other threads
 * and reach the run through runs_. mutex_ guards the map, the early stops and the output settings,
 * but is released while a run plays.
 */
#include "desktop/ffplay/desktop_ffplay.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/media/sound_device.h"

namespace velmix {

DesktopFfplay::DesktopFfplay(const Host& host)
    : opener_(*host.mediaOpener),
      clock_(*host.clock),
      output_{.latency = host.soundDevice ? host.soundDevice->latency() : 0} {}

int DesktopFfplay::ffplay_start(std::span<const std::string> argv, int id, const std::string& logFilePath) {
  std::ofstream file(logFilePath);
  const auto warn = [&file](const std::string& line) {
    if (file.is_open()) {
      // Flushes each line, so the log can be read while the run goes on.
      file << line << std::endl;
    } else {
      LogWarning("ffplay: {}", line);
    }
  };

  const auto options = ParseFfplayOptions(argv);
  if (!options) {
    warn(options.error().message);
    return 1;
  }
  for (const std::string& argument : options->unknown) warn("Unknown option, ignored: " + argument);
  file << "Input: " << options->input << std::endl;
  const Result<> played = Play(*options, id);
  if (!played) warn(options->input + ": " + played.error().message);
  return played ? 0 : 1;
}

Result<> DesktopFfplay::Play(FfplayOptions options, int id) {
  std::unique_lock lock(mutex_);
  // A stop that came before the start is used up here, and the start then counts as a success
  // without playing.
  if (stoppedEarly_.erase(id)) return {};
  const auto run = std::make_shared<FfplayRun>(opener_, clock_, std::move(options), output_);
  // An id that is in use keeps its earlier run, and the new one fails.
  if (!runs_.emplace(id, run).second) return Error{"The run's id is in use."};
  lock.unlock();
  Result<> played;
  try {
    played = run->Play();
  } catch (const std::exception& exception) {
    // Turned into an error so that the run is still removed below; otherwise its id would stay in
    // use.
    played = Error{exception.what()};
  }
  lock.lock();
  runs_.erase(id);
  lock.unlock();  // before the run waits for its sound's thread
  return played;
}

void DesktopFfplay::ffplay_stop(int id) {
  // The lock covers the lookup and the note of an early stop, so a stop can't fall between Play's
  // check and its registration of the run.
  std::lock_guard lock(mutex_);
  if (const auto found = runs_.find(id); found != runs_.end()) {
    found->second->Stop();
  } else {
    stoppedEarly_.insert(id);
  }
}

int DesktopFfplay::ffplay_get_paused(int id) {
  const FfplayRun::Status status = StatusOf(id);
  // -1 stands for an unknown id as well as for a run that isn't open.
  return status.open ? status.paused : -1;
}

void DesktopFfplay::ffplay_set_video_buffer(int id, std::shared_ptr<FfplayVideoBuffer> buffer, int width,
                                            int height) {
  if (const auto run = Find(id)) run->SetVideoBuffer(std::move(buffer), {width, height});
}

void DesktopFfplay::ffplay_set_filp_mode(int val) {
  std::lock_guard lock(mutex_);
  output_.bottomRowFirst = val != 0;
}

void DesktopFfplay::ffplay_set_reset_audio(int val) {
  std::lock_guard lock(mutex_);
  output_.resetAudio = val != 0;
}

std::shared_ptr<FfplayRun> DesktopFfplay::Find(int id) {
  std::lock_guard lock(mutex_);
  const auto found = runs_.find(id);
  // The shared pointer keeps the run alive for the caller even if Play removes it meanwhile.
  return found == runs_.end() ? nullptr : found->second;
}

FfplayRun::Status DesktopFfplay::StatusOf(int id) {
  const auto run = Find(id);
  return run ? run->status() : FfplayRun::Status{};
}

void DesktopFfplay::SetIfPositive(int& setting, int value) {
  std::lock_guard lock(mutex_);
  // Zero or less keeps the present value: after 48000, a call with 0 leaves 48000.
  if (value > 0) setting = value;
}

}  // namespace velmix
