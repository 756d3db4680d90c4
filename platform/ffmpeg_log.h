#pragma once

#include <string_view>

namespace velmix {

/// FFmpeg 5 exits with 0 when the disk fills up under a file's last bytes. Only such a line tells.
inline bool TellsOfBrokenOutput(std::string_view line) {
  return line.starts_with("Error writing trailer") || line.starts_with("Error closing file");
}

}  // namespace velmix
