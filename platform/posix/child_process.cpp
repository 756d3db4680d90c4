#include "platform/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <array>
#include <condition_variable>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/posix/descriptor_pipe.h"

namespace velmix {
namespace {

constexpr int kReportStream = 3;
constexpr int kStreamCount = 4;
constexpr int kSignalCodeBase = 128;

/// All that the child needs between its birth and its exec, where it must not allocate.
struct Launch {
  std::vector<char*> argv;
  /// What becomes the child's descriptors 0 to 3. An empty one leaves ours in place.
  std::array<Descriptor, kStreamCount> streams;
  /// Carries errno if the exec fails, and is closed by one that succeeds.
  Descriptor failure;
  pid_t parent = getpid();
};

/// Takes `number` and moves it past the child's streams, so that setting up one never overwrites another.
Descriptor AboveStreams(int number) {
  const Descriptor original(number);
  return Descriptor(original ? fcntl(number, F_DUPFD_CLOEXEC, kStreamCount) : -1);
}

/// Gives the child's end, and puts the other into `ours`.
Result<Descriptor> Connect(int stream, std::unique_ptr<DescriptorPipe>& ours) {
  auto pipe = DescriptorPipe::Make();
  if (!pipe) return pipe.error();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return SystemError("Can't make a pipe");
  const int childsEnd = stream == STDIN_FILENO ? 0 : 1;
  ours = std::move(*pipe);
  ours->Adopt(Descriptor(ends[1 - childsEnd]));
  return AboveStreams(ends[childsEnd]);
}

void CloseOnExecFrom(int first) {
  if (close_range(first, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  const long limit = sysconf(_SC_OPEN_MAX);  // kernels before 5.11
  for (int number = first; number < limit; ++number) fcntl(number, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void BecomeChild(const Launch& launch) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != launch.parent) _exit(EXIT_FAILURE);

  CloseOnExecFrom(kReportStream);
  for (int stream = 0; stream < kStreamCount; ++stream) {
    if (launch.streams[stream]) dup2(launch.streams[stream].get(), stream);
  }

  // SIGXCPU stays as the app has set it.
  for (int number = 1; number < SIGRTMIN; ++number) {
    if (number != SIGXCPU) signal(number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  execvp(launch.argv.front(), launch.argv.data());
  const int code = errno;
  [[maybe_unused]] const ssize_t written = write(launch.failure.get(), &code, sizeof code);
  _exit(EXIT_FAILURE);
}

/// With vfork, since a fork would make every page of the app's frames fault at its next write.
[[gnu::noinline]] pid_t Fork(const Launch& launch) {
  const pid_t id = vfork();
  if (id == 0) BecomeChild(launch);
  return id;
}

Result<pid_t> Spawn(Launch launch) {
  const std::string what = fmt::format("Can't start {}", launch.argv.front());
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return SystemError(what);
  const Descriptor failure(ends[0]);
  launch.failure = AboveStreams(ends[1]);

  // No handler of ours may run in the child while it shares our memory.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, nullptr);
  const pid_t id = Fork(launch);
  if (id < 0) return SystemError(what, errno);

  launch.failure = {};
  int code = 0;
  if (read(failure.get(), &code, sizeof code) <= 0) return id;
  waitpid(id, nullptr, 0);
  return SystemError(what, code);
}

}  // namespace

/// Linux sends the parent-death signal when the *thread* that made the child ends. So each child has a keeper
/// thread, which makes it and lives exactly as long.
struct ChildProcess::State {
  ~State() {
    Signal(SIGKILL);
    if (keeper.joinable()) keeper.join();
  }

  void Keep(Launch launch, std::promise<Result<>> started) {
    const auto spawned = Spawn(std::move(launch));
    if (!spawned) return started.set_value(spawned.error());
    id = *spawned;
    started.set_value({});

    // The child is reaped under the lock, so `Signal` never hits an id that another process has taken.
    siginfo_t end{};
    while (waitid(P_PID, id, &end, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    for (const auto& pipe : pipes) {
      if (pipe) pipe->Release();
    }
    std::lock_guard lock(mutex);
    waitpid(id, nullptr, 0);
    exitCode = end.si_code == CLD_EXITED ? end.si_status : kSignalCodeBase + end.si_status;
    ended.notify_all();
  }

  void Signal(int number) {
    std::lock_guard lock(mutex);
    if (id > 0 && !exitCode) kill(id, number);
  }

  std::array<std::unique_ptr<DescriptorPipe>, kStreamCount> pipes;
  pid_t id = 0;
  std::mutex mutex;
  std::condition_variable ended;
  std::optional<int> exitCode;
  std::thread keeper;
};

Result<ChildProcess> ChildProcess::Start(std::span<const std::string> argv, ChildStreams streams) {
  if (argv.empty()) return Error{"There is no program to start"};
  auto state = std::make_unique<State>();
  Launch launch;
  for (const std::string& argument : argv) launch.argv.push_back(const_cast<char*>(argument.c_str()));
  launch.argv.push_back(nullptr);

  const ChildStreams::Kind kinds[] = {streams.input, streams.output, streams.errors,
                                      streams.report ? ChildStreams::kPipe : ChildStreams::kOurs};
  for (int stream = 0; stream < kStreamCount; ++stream) {
    if (kinds[stream] == ChildStreams::kOurs) continue;
    if (kinds[stream] == ChildStreams::kNothing) {
      launch.streams[stream] = AboveStreams(open("/dev/null", O_RDWR | O_CLOEXEC));
    } else if (auto end = Connect(stream, state->pipes[stream])) {
      launch.streams[stream] = std::move(*end);
    }
    if (!launch.streams[stream]) return SystemError("Can't start " + argv.front());
  }

  std::promise<Result<>> started;
  auto outcome = started.get_future();
  state->keeper = std::thread(&State::Keep, state.get(), std::move(launch), std::move(started));
  if (const auto result = outcome.get(); !result) return result.error();
  return ChildProcess(std::move(state));
}

ChildProcess::ChildProcess(std::unique_ptr<State> state) : state_(std::move(state)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

Pipe& ChildProcess::input() const { return *state_->pipes[STDIN_FILENO]; }
Pipe& ChildProcess::output() const { return *state_->pipes[STDOUT_FILENO]; }
Pipe& ChildProcess::errors() const { return *state_->pipes[STDERR_FILENO]; }
Pipe& ChildProcess::report() const { return *state_->pipes[kReportStream]; }

int ChildProcess::id() const { return state_->id; }

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) const {
  std::unique_lock lock(state_->mutex);
  if (limit.count() > 0) state_->ended.wait_for(lock, limit, [this] { return state_->exitCode.has_value(); });
  return state_->exitCode;
}

void ChildProcess::Interrupt() { state_->Signal(SIGTERM); }

int ChildProcess::Kill() {
  state_->Signal(SIGKILL);
  // Only a child that is stuck inside the kernel takes any time over this.
  return Wait(std::chrono::seconds(10)).value_or(kSignalCodeBase + SIGKILL);
}

}  // namespace velmix
