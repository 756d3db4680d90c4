// Preloaded into the app and its children, this makes the file system misbehave, for root as for anybody.
// The link "$HOME/fault" holds "KIND TEXT", and strikes the files whose path holds TEXT:
//
//     full       the file gets 64 bytes, as on a disk that is nearly full: a write beyond is cut short, and
//                the next fails with ENOSPC
//     readonly   making the file fails with EROFS
//     kill       the program that writes is killed
//     hold       the write waits until the link is removed
//
// "$HOME/struck" is made when it does. Also, "DCIM" always lies on a file system of its own.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// Nothing here allocates: the calls also come from signal handlers, and between fork and exec.
struct Path {
  char text[PATH_MAX] = {};
};

Path InHome(const char* name) {
  Path path;
  const char* home = std::getenv("HOME");
  std::snprintf(path.text, sizeof path.text, "%s/%s", home ? home : "", name);
  return path;
}

Path TargetOf(const Path& link) {
  Path target;
  syscall(SYS_readlinkat, AT_FDCWD, link.text, target.text, sizeof target.text - 1);
  return target;
}

bool Strikes(const char* kind, const char* path) {
  const Path fault = TargetOf(InHome("fault"));
  const std::size_t length = std::strlen(kind);
  if (std::strncmp(fault.text, kind, length) != 0 || !std::strstr(path, fault.text + length + 1))
    return false;
  mkdir(InHome("struck").text, 0700);
  return true;
}

constexpr off_t kRoom = 64;

/// How many of `size` bytes may be written to the file.
std::size_t Room(int descriptor, std::size_t size) {
  struct stat status {};
  if (syscall(SYS_fstat, descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return size;
  Path link;
  std::snprintf(link.text, sizeof link.text, "/proc/self/fd/%d", descriptor);
  const Path file = TargetOf(link);
  if (Strikes("kill", file.text)) raise(SIGKILL);
  while (Strikes("hold", file.text)) usleep(5000);
  if (!Strikes("full", file.text)) return size;
  const off_t at = static_cast<off_t>(syscall(SYS_lseek, descriptor, 0, SEEK_CUR));
  const off_t room = kRoom - (at > status.st_size ? at : status.st_size);
  return room <= 0 ? 0 : (static_cast<std::size_t>(room) < size ? static_cast<std::size_t>(room) : size);
}

int Fail(int reason) {
  errno = reason;
  return -1;
}

}  // namespace

// Each takes the place of the C library's function that its label names.
long Write(int to, const void* data, std::size_t size) asm("write");
long WriteMany(int to, const void* pieces, int count) asm("writev");
long SendFile(int to, int from, off_t* offset, std::size_t size) asm("sendfile");
long CopyRange(int from, off_t* fromAt, int to, off_t* toAt, std::size_t size,
               unsigned flags) asm("copy_file_range");
long Open(const char* path, int flags, mode_t mode) asm("open");
FILE* OpenStream(const char* path, const char* mode) asm("fopen");
FILE* OpenStream64(const char* path, const char* mode) asm("fopen64");
long Rename(const char* from, const char* to) asm("rename");

long Write(int to, const void* data, std::size_t size) {
  const std::size_t room = Room(to, size);
  return room > 0 || size == 0 ? syscall(SYS_write, to, data, room) : Fail(ENOSPC);
}

long WriteMany(int to, const void* pieces, int count) {
  const auto* piece = static_cast<const iovec*>(pieces);
  std::size_t size = 0;
  for (int i = 0; i < count; ++i) size += piece[i].iov_len;
  const std::size_t room = Room(to, size);
  if (room == size) return syscall(SYS_writev, to, pieces, count);
  if (room == 0) return Fail(ENOSPC);
  // Cut short: what fits of the first piece.
  return syscall(SYS_write, to, piece[0].iov_base, piece[0].iov_len < room ? piece[0].iov_len : room);
}

long SendFile(int to, int from, off_t* offset, std::size_t size) {
  const std::size_t room = Room(to, size);
  return room > 0 || size == 0 ? syscall(SYS_sendfile, to, from, offset, room) : Fail(ENOSPC);
}

long CopyRange(int from, off_t* fromAt, int to, off_t* toAt, std::size_t size, unsigned flags) {
  const std::size_t room = Room(to, size);
  return room > 0 || size == 0 ? syscall(SYS_copy_file_range, from, fromAt, to, toAt, room, flags)
                               : Fail(ENOSPC);
}

long Open(const char* path, int flags, mode_t mode) {
  if ((flags & O_CREAT) && Strikes("readonly", path)) return Fail(EROFS);
  return syscall(SYS_openat, AT_FDCWD, path, flags, mode);
}

/// The C library opens a stream without its own `open`, so a stream is opened here as `Open` opens a file.
FILE* OpenStream(const char* path, const char* mode) {
  int flags = std::strchr(mode, '+') ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  if (std::strchr(mode, 'x')) flags |= O_EXCL;
  if (std::strchr(mode, 'e')) flags |= O_CLOEXEC;
  const long descriptor = Open(path, flags, 0666);
  if (descriptor < 0) return nullptr;
  FILE* stream = fdopen(static_cast<int>(descriptor), mode);
  if (!stream) syscall(SYS_close, descriptor);
  return stream;
}

FILE* OpenStream64(const char* path, const char* mode) { return OpenStream(path, mode); }

long Rename(const char* from, const char* to) {
  if (std::strstr(to, "/DCIM/") && !std::strstr(from, "/DCIM/")) return Fail(EXDEV);
  return syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}
