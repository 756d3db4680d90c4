/*
 * Looks at the size only on opening, so an entry may carry the file past kFullBytes before the
 * next Open renames it.
 */
#include "desktop/services/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace velmix {

int BoundedFile::Open() const {
  struct stat status {};
  // A file that doesn't exist yet counts as not full, and O_CREAT makes it.
  const bool full = stat(path_.c_str(), &status) == 0 && status.st_size >= kFullBytes;
  if (full && std::rename(path_.c_str(), olderPath_.c_str()) != 0) return -1;
  return open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

bool BoundedFile::Write(int descriptor, std::string_view text) {
  return write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace velmix
