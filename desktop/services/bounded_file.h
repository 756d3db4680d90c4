#pragma once

#include <string>
#include <string_view>

namespace velmix {

/// A record that is appended to for ever and still stays small: once the file is full it replaces the one
/// with
/// ".old" after its name, and starts afresh.
class BoundedFile {
 public:
  static constexpr long kFullBytes = 256 << 10;

  explicit BoundedFile(const std::string& path) : path_(path), olderPath_(path + ".old") {}

  /// A descriptor to append one entry to and close, or -1. Safe in a signal handler.
  int Open() const;

  /// False if the text could not be written whole. Safe in a signal handler.
  static bool Write(int descriptor, std::string_view text);

 private:
  std::string path_;
  std::string olderPath_;
};

}  // namespace velmix
