/*
 * Runs FFmpeg on one thread per run and ffprobe on the caller's thread, both through ChildSession.
 * FFmpeg runs are kept by id in entries_, where lookups and cancels find them. Probes take their
 * id from the same counter but are not entered there, so they are cancelled through their stop
 * token instead. mutex_ guards the counter and the map, and is not held while a program runs.
 */
#include "desktop/ffmpeg/child_ffmpeg_kit.h"

#include <csignal>
#include <cstdlib>

#include "desktop/ffmpeg/child_session.h"
#include "engine/io/files.h"
#include "platform/command_line.h"

namespace velmix {
namespace {

constexpr auto kCancelGrace = std::chrono::seconds(3);

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

ChildFfmpegKit::ChildFfmpegKit()
    : ChildFfmpegKit(FindProgram("ffmpeg"), FindProgram("ffprobe"), kCancelGrace) {}

ChildFfmpegKit::ChildFfmpegKit(std::string ffmpeg, std::string ffprobe, std::chrono::milliseconds cancelGrace)
    : ffmpeg_(std::move(ffmpeg)), ffprobe_(std::move(ffprobe)), cancelGrace_(cancelGrace) {}

ChildFfmpegKit::~ChildFfmpegKit() {
  // Find locks mutex_, so it must not be held here. The cancels all go out before the first join,
  // so the graces overlap. entries_ is the last member and is destroyed first, which joins the
  // threads while the members they use still exist.
  for (const auto& [id, entry] : entries_) cancel_operation(id);
}

std::string ChildFfmpegKit::FindProgram(const std::string& name) {
  const char* folder = std::getenv("VELMIX_FFMPEG_DIR");
  if (!folder || !*folder) return name;
  const std::string path = std::string(folder) + "/" + name;
  return FileExists(path) ? path : name;
}

void ChildFfmpegKit::ignoreSignal(Signal signal) {
  switch (signal) {
    case Signal::kSigxcpu:
      std::signal(SIGXCPU, SIG_IGN);
  }
}

std::shared_ptr<FfmpegSession> ChildFfmpegKit::executeAsync(const std::string& command,
                                                            std::function<void()> stateChanged) {
  std::lock_guard lock(mutex_);
  // An entry expires once its thread has let go of the session and no caller holds it, so joining
  // the thread here doesn't wait for a run.
  std::erase_if(entries_, [](const auto& entry) { return entry.second.session.expired(); });
  Sessions closing;
  for (const auto& [id, entry] : entries_) {
    if (auto earlier = entry.session.lock(); earlier && earlier->cancelled()) closing.push_back(earlier);
  }

  auto session = std::make_shared<ChildSession>(++lastId_, std::move(stateChanged));
  // The thread starts under the lock, so a stateChanged that looks up its session waits until the
  // entry is there.
  entries_[lastId_] = {session, std::jthread([this, session, command, closing]() mutable {
                         Run(*session, command, std::move(closing));
                       })};
  return session;
}

void ChildFfmpegKit::Run(ChildSession& session, const std::string& command, Sessions closing) {
  // A run that was cancelled may still be writing the very file that this one is about to write.
  for (; !closing.empty(); closing.pop_back()) closing.back()->WaitForEnd(2 * cancelGrace_);
  // Asking FFmpeg for its encoders can take a while, so this happens on the run's thread and not
  // in executeAsync.
  const auto arguments = encoderFallback_.Apply(SplitCommandLine(command));
  session.RunFfmpeg(Joined({ffmpeg_, "-nostdin", "-progress", "pipe:3"}, arguments), cancelGrace_);
}

std::shared_ptr<FfmpegSession> ChildFfmpegKit::getSession(std::int64_t id) { return Find(id); }

void ChildFfmpegKit::cancel_operation(std::int64_t id) {
  if (const auto session = Find(id)) session->Cancel();
}

void ChildFfmpegKit::set_force_stop_flag(std::int64_t id) {
  if (const auto session = Find(id)) session->SkipGrace();
}

std::shared_ptr<FfmpegSession> ChildFfmpegKit::execute(const std::string& arguments, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  auto session = std::make_shared<ChildSession>(++lastId_);
  lock.unlock();
  // If stop was requested earlier, this cancels at once, and RunFfprobe then starts no program.
  const std::stop_callback cancel(stop, [&session] { session->Cancel(); });
  session->RunFfprobe(Joined({ffprobe_}, SplitCommandLine(arguments)));
  return session;
}

std::shared_ptr<ChildSession> ChildFfmpegKit::Find(std::int64_t id) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : found->second.session.lock();
}

}  // namespace velmix
