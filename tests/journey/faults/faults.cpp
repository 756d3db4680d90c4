// Preloaded into the app and its children, this makes the file system misbehave, for root as for anybody.
// The link "$HOME/fault" holds "KIND TEXT", and strikes the files whose path holds TEXT:
//
//     full       writing fails with ENOSPC
//     readonly   making the file fails with EROFS
//     kill       the program that writes is killed
//     hold       the write waits until the link is removed
//
// "$HOME/struck" is made when it does. Also, "DCIM" always lies on a file system of its own.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

bool MayWrite(int descriptor) {
  struct stat status {};
  if (syscall(SYS_fstat, descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  Path link;
  std::snprintf(link.text, sizeof link.text, "/proc/self/fd/%d", descriptor);
  const Path file = TargetOf(link);
  if (Strikes("kill", file.text)) raise(SIGKILL);
  while (Strikes("hold", file.text)) usleep(5000);
  return !Strikes("full", file.text);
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
long Rename(const char* from, const char* to) asm("rename");

long Write(int to, const void* data, std::size_t size) {
  return MayWrite(to) ? syscall(SYS_write, to, data, size) : Fail(ENOSPC);
}

long WriteMany(int to, const void* pieces, int count) {
  return MayWrite(to) ? syscall(SYS_writev, to, pieces, count) : Fail(ENOSPC);
}

long SendFile(int to, int from, off_t* offset, std::size_t size) {
  return MayWrite(to) ? syscall(SYS_sendfile, to, from, offset, size) : Fail(ENOSPC);
}

long CopyRange(int from, off_t* fromAt, int to, off_t* toAt, std::size_t size, unsigned flags) {
  return MayWrite(to) ? syscall(SYS_copy_file_range, from, fromAt, to, toAt, size, flags) : Fail(ENOSPC);
}

long Open(const char* path, int flags, mode_t mode) {
  if ((flags & O_CREAT) && Strikes("readonly", path)) return Fail(EROFS);
  return syscall(SYS_openat, AT_FDCWD, path, flags, mode);
}

long Rename(const char* from, const char* to) {
  if (std::strstr(to, "/DCIM/") && !std::strstr(from, "/DCIM/")) return Fail(EXDEV);
  return syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}
