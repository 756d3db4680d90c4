/*
 * Makes named pipes, or connects to them, with waits that another thread can break off. Open, Read
 * and Write each hand a system call to Await, which starts it and waits for its completion or for
 * the release event. MakeNamedPipe gives the end that waits in Open for the other program;
 * ConnectToPipe gives an end that is connected from the start. The operations of one object share
 * a completion event, so they must not overlap, while Release may come in the middle of one.
 */
#include <algorithm>

#include "platform/windows/handle.h"
#include "platform/windows/system.h"
// After <windows.h>, whose types it uses.
#include <sddl.h>

namespace velmix {
namespace {

// Keeps a size well within a DWORD. A write of 2.5 MiB goes out as 1, 1 and 0.5 MiB.
constexpr std::size_t kLargestTransfer = 1 << 20;

// Manual reset and unset at first. A release therefore stays in force: it also ends waits that
// begin after it.
SystemHandle MakeEvent() { return Own(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

/// Either end of a named pipe. Every operation is overlapped, so that its wait also watches for the release.
class OverlappedPipe final : public NamedPipe {
 public:
  OverlappedPipe(std::string path, SystemHandle end) : path_(std::move(path)), end_(std::move(end)) {}

  const std::string& path() const override { return path_; }

  Result<> Open() override {
    // A program that connected before this call shows up as ERROR_PIPE_CONNECTED, which is a
    // success too. A release gives ERROR_OPERATION_ABORTED and so ends in the error below.
    const DWORD code = Await([&](OVERLAPPED* io) { return ConnectNamedPipe(end_.get(), io); }).code;
    // ERROR_NO_DATA: the other program has been and gone. What it wrote can still be read.
    if (code == ERROR_SUCCESS || code == ERROR_PIPE_CONNECTED || code == ERROR_NO_DATA) return {};
    return SystemError("Nobody opened " + path_, code);
  }

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override {
    const auto size = static_cast<DWORD>(std::min(buffer.size(), kLargestTransfer));
    while (end_ && size > 0) {
      const auto [code, count] =
          Await([&](OVERLAPPED* io) { return ::ReadFile(end_.get(), buffer.data(), size, nullptr, io); });
      // Bytes that came in count before any code. A write of zero bytes at the other end completes
      // a read with success and no bytes; the loop then reads again, since zero tells the caller
      // of the end or a release.
      if (count > 0) return std::size_t{count};
      if (code == ERROR_BROKEN_PIPE || code == ERROR_OPERATION_ABORTED) break;
      if (code != ERROR_SUCCESS) return SystemError("Can't read from a pipe", code);
    }
    return std::size_t{0};
  }

  Result<> Write(ByteView bytes) override {
    while (!bytes.empty()) {
      const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
      const auto [code, count] =
          Await([&](OVERLAPPED* io) { return ::WriteFile(end_.get(), bytes.data(), size, nullptr, io); });
      // Unlike in Read, a release is an error here, because part of the bytes was not delivered.
      if (code != ERROR_SUCCESS) return SystemError("Can't write to a pipe", code);
      bytes = bytes.subspan(count);
    }
    return {};
  }

  void Release() override { SetEvent(release_.get()); }
  /// Without DisconnectNamedPipe, which would drop what the other program has yet to read.
  void Close() override { end_.reset(); }

 private:
  struct Outcome {
    DWORD code = ERROR_SUCCESS;
    DWORD count = 0;
  };

  template <typename Begin>
  Outcome Await(Begin begin) {
    OVERLAPPED io{.hEvent = done_.get()};
    ResetEvent(io.hEvent);
    if (!begin(&io)) {
      if (const DWORD code = GetLastError(); code != ERROR_IO_PENDING) return {code};
      const HANDLE events[] = {done_.get(), release_.get()};
      // If both events are set, the wait reports the first, so a finished operation wins over a
      // release. Bytes that are already in the pipe can thus still be read after it.
      if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) CancelIoEx(end_.get(), &io);
    }
    Outcome outcome;
    // Waits even after a cancel, since the system may use `io` and the caller's buffer until the
    // operation is over. If it finished before the cancel took hold, its real outcome is returned.
    if (!GetOverlappedResult(end_.get(), &io, &outcome.count, TRUE)) outcome.code = GetLastError();
    return outcome;
  }

  const std::string path_;
  SystemHandle end_;
  const SystemHandle done_ = MakeEvent();
  const SystemHandle release_ = MakeEvent();
};

using LocalMemory = std::unique_ptr<void, decltype(&LocalFree)>;

/// A security descriptor that admits this user alone; the default lets everybody read. Empty on a failure.
LocalMemory OnlyThisUser() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  const SystemHandle ownedToken = Own(token);
  // TOKEN_USER only points to the SID, whose bytes the system puts behind it, so room for the
  // longest SID follows.
  struct {
    TOKEN_USER token;
    BYTE sid[SECURITY_MAX_SID_SIZE];
  } user{};
  DWORD size = 0;
  char* sid = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetTokenInformation(token, TokenUser, &user, sizeof user, &size) &&
      ConvertSidToStringSidA(user.token.User.Sid, &sid)) {
    const LocalMemory ownedSid(sid, LocalFree);
    // One entry grants full access to the SID, and P shuts out inherited entries.
    ConvertStringSecurityDescriptorToSecurityDescriptorA(fmt::format("D:P(A;;GA;;;{})", sid).c_str(),
                                                         SDDL_REVISION_1, &descriptor, nullptr);
  }
  return {descriptor, LocalFree};
}

}  // namespace

Result<std::unique_ptr<NamedPipe>> MakeNamedPipe(const std::string& path, NamedPipe::Direction direction,
                                                 std::size_t bufferBytes) {
  const LocalMemory descriptor = OnlyThisUser();
  // Going on with a null descriptor would give the pipe the default access.
  if (!descriptor) return SystemError("Can't make the pipe " + path);
  SECURITY_ATTRIBUTES security{.nLength = sizeof security, .lpSecurityDescriptor = descriptor.get()};
  const DWORD access =
      direction == NamedPipe::Direction::kWeWrite ? PIPE_ACCESS_OUTBOUND : PIPE_ACCESS_INBOUND;
  const auto size = static_cast<DWORD>(bufferBytes);
  // Fails if the name is already in use, so the pipe never becomes a further instance of another
  // program's.
  SystemHandle end = Own(CreateNamedPipeW(
      ToWide(path).c_str(),
      access | FILE_FLAG_OVERLAPPED | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1, size, size, 0, &security));
  if (!end) return SystemError("Can't make the pipe " + path);
  return std::unique_ptr<NamedPipe>(std::make_unique<OverlappedPipe>(path, std::move(end)));
}

Result<std::unique_ptr<Pipe>> ConnectToPipe(const std::string& path, NamedPipe::Direction direction) {
  const DWORD access = direction == NamedPipe::Direction::kWeWrite ? GENERIC_WRITE : GENERIC_READ;
  // Tries once: a pipe that does not exist or is taken gives an error. The direction is the
  // caller's own, so it is the opposite of the one the pipe was made with.
  SystemHandle end = Own(
      CreateFileW(ToWide(path).c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
  if (!end) return SystemError("Can't open " + path);
  return std::unique_ptr<Pipe>(std::make_unique<OverlappedPipe>(path, std::move(end)));
}

}  // namespace velmix
