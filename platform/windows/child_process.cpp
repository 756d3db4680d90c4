/*
 * Runs a program as a child whose three standard streams each lead to a pipe, to this program's
 * own stream or to NUL. Start connects the streams, spawns the child suspended, puts it into a job
 * and only then lets it run. A keeper thread waits for the child's end and then releases the
 * pipes, so that nobody stays blocked on them. State owns the process, job, pipes and thread, and
 * its destruction kills the child before it joins the thread.
 */
#include "platform/child_process.h"

#include <array>
#include <random>
#include <thread>
#include <vector>

#include "platform/command_line.h"
#include "platform/windows/handle.h"
#include "platform/windows/system.h"

namespace velmix {
namespace {

// These values index the arrays of kinds, ends, pipes and standard handles alike, so all of them
// must keep this order.
enum Stream { kInput, kOutput, kErrors, kStreamCount };
using ChildEnds = std::array<SystemHandle, kStreamCount>;

/// What a POSIX system gives for a child that was killed.
constexpr int kKilledCode = 137;
constexpr std::size_t kStreamBufferBytes = 1 << 16;

/// Gives the child's end, and for a pipe puts the other into `ours`.
Result<SystemHandle> Connect(int stream, ChildStreams::Kind kind, std::unique_ptr<NamedPipe>& ours) {
  if (kind == ChildStreams::kOurs) {
    constexpr DWORD kIds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    const HANDLE self = GetCurrentProcess();
    HANDLE copy = nullptr;
    // An app without a console has no such stream, and its child then gets none.
    if (DuplicateHandle(self, GetStdHandle(kIds[stream]), self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
      return Own(copy);
  }
  std::string path = "NUL";
  if (kind == ChildStreams::kPipe) {
    // Named, since a wait on an anonymous pipe can't be released.
    std::random_device random;
    path = fmt::format("{}velmix-{:08x}{:08x}", kPipeFolder, random(), random());
    auto pipe =
        MakeNamedPipe(path, stream == kInput ? NamedPipe::Direction::kWeWrite : NamedPipe::Direction::kWeRead,
                      kStreamBufferBytes);
    if (!pipe) return pipe.error();
    ours = std::move(*pipe);
  }
  // Spawn can only pass on handles that are inheritable, so this end has to be opened as such.
  SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
  // For a pipe this already joins the two ends, before there is a child.
  SystemHandle end =
      Own(CreateFileW(ToWide(path).c_str(), stream == kInput ? GENERIC_READ : GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr));
  if (!end) return SystemError("Can't open " + path);
  return end;
}

/// Starts the program suspended, with no handle of ours but its three streams.
Result<PROCESS_INFORMATION> Spawn(std::span<const std::string> argv, const ChildEnds& ends) {
  std::wstring line;
  // Each argument is quoted by itself, so one with spaces stays whole: a and b c become "a" "b c".
  for (const std::string& argument : argv) line += ToWide('"' + EscapeForQuotes(argument) + "\" ");

  HANDLE handles[] = {ends[kInput].get(), ends[kOutput].get(), ends[kErrors].get()};
  SIZE_T size = 0;
  // This call is expected to fail. It only stores in `size` how many bytes a list with one
  // attribute needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  Bytes storage(size);
  STARTUPINFOEXW start{.StartupInfo = {.cb = sizeof start,
                                       .dwFlags = STARTF_USESTDHANDLES,
                                       .hStdInput = handles[kInput],
                                       .hStdOutput = handles[kOutput],
                                       .hStdError = handles[kErrors]},
                       .lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data())};
  const std::string what = "Can't start " + argv.front();
  if (!InitializeProcThreadAttributeList(start.lpAttributeList, 1, 0, &size)) return SystemError(what);

  PROCESS_INFORMATION child{};
  // Inheritance is on, and without the list the child would get every inheritable handle of this
  // program. It could then hold a pipe end meant for another child, and that pipe would not read
  // as ended when its own child exits.
  const bool started = UpdateProcThreadAttribute(start.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                 handles, sizeof handles, nullptr, nullptr) &&
                       CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED | DETACHED_PROCESS | EXTENDED_STARTUPINFO_PRESENT,
                                      nullptr, nullptr, &start.StartupInfo, &child);
  // Taken before the cleanup below, which may overwrite the thread's last error.
  const DWORD code = GetLastError();
  DeleteProcThreadAttributeList(start.lpAttributeList);
  if (!started) return SystemError(what, code);
  return child;
}

}  // namespace

struct ChildProcess::State {
  // The order matters: the keeper waits for the process without a limit, so a join before the kill
  // could hang. The join in turn has to come before the members go, since the keeper uses them. If
  // Start fails after the spawn, this also ends the child that is still suspended.
  ~State() {
    if (process) TerminateProcess(process.get(), kKilledCode);
    if (keeper.joinable()) keeper.join();
  }

  /// Windows ends the members of this job when its last handle closes, which it does with this program.
  bool JoinJob() {
    job = Own(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{
        .BasicLimitInformation = {.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE}};
    return job &&
           SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
           AssignProcessToJobObject(job.get(), process.get());
  }

  // Runs on the keeper thread. The release is needed because a program started by the child may
  // still hold the other end of a pipe, which then would not break by itself.
  void Keep() {
    WaitForSingleObject(process.get(), INFINITE);
    for (const auto& pipe : pipes) {
      if (pipe) pipe->Release();
    }
  }

  // Empty for a stream that is not a pipe.
  std::array<std::unique_ptr<NamedPipe>, kStreamCount> pipes;
  SystemHandle job;
  SystemHandle process;
  std::thread keeper;
};

Result<ChildProcess> ChildProcess::Start(std::span<const std::string> argv, ChildStreams streams) {
  if (argv.empty()) return Error{"There is no program to start"};
  if (streams.report) return Error{"A child has only three streams on Windows"};
  auto state = std::make_unique<State>();
  const ChildStreams::Kind kinds[] = {streams.input, streams.output, streams.errors};
  // These copies of the child's ends close when Start returns. If one stayed open here, reading
  // the child's output would not come to an end when the child does.
  ChildEnds ends;
  for (int stream = 0; stream < kStreamCount; ++stream) {
    auto end = Connect(stream, kinds[stream], state->pipes[stream]);
    if (!end) return end.error();
    ends[stream] = std::move(*end);
  }

  const auto child = Spawn(argv, ends);
  if (!child) return child.error();
  state->process = Own(child->hProcess);
  const SystemHandle thread = Own(child->hThread);
  // Done while the child is suspended, so that it can't start a program outside the job first.
  if (!state->JoinJob()) return SystemError("Can't start " + argv.front());
  ResumeThread(thread.get());
  // The thread keeps a plain pointer to the State. That lives on the heap, so moving the
  // ChildProcess does not disturb it.
  state->keeper = std::thread(&State::Keep, state.get());
  return ChildProcess(std::move(state));
}

ChildProcess::ChildProcess(std::unique_ptr<State> state) : state_(std::move(state)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

// This and the two below need a stream that was started as kPipe, since there is no pipe to refer
// to otherwise.
Pipe& ChildProcess::input() const { return *state_->pipes[kInput]; }
Pipe& ChildProcess::output() const { return *state_->pipes[kOutput]; }
Pipe& ChildProcess::errors() const { return *state_->pipes[kErrors]; }

int ChildProcess::id() const { return static_cast<int>(GetProcessId(state_->process.get())); }

// Empty if the child still runs after `limit`; a limit of zero just looks. The exit code is asked
// for only after the wait has succeeded, so the code that Windows gives for a running process is
// not taken for a result.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) const {
  const HANDLE process = state_->process.get();
  DWORD code = 0;
  if (WaitForSingleObject(process, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process, &code))
    return std::nullopt;
  return static_cast<int>(code);
}

/// Windows has no signal for a program without a console. Such a child is asked through its input.
void ChildProcess::Interrupt() {}

// A child that has already ended keeps its own code: after an exit with 3 this gives 3.
// Termination is only begun by the call, hence the wait. Programs that the child started live on
// until the job closes.
int ChildProcess::Kill() {
  TerminateProcess(state_->process.get(), kKilledCode);
  return Wait(std::chrono::seconds(10)).value_or(kKilledCode);
}

}  // namespace velmix
