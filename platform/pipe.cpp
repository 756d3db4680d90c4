#include "platform/pipe.h"

namespace velmix {

Result<std::size_t> ReadFully(Pipe& pipe, std::span<std::uint8_t> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const auto count = pipe.Read(buffer.subspan(filled));
    if (!count) return count;
    if (*count == 0) break;
    filled += *count;
  }
  return filled;
}

std::string ReadToEnd(Pipe& pipe) {
  std::string text;
  Bytes buffer(1 << 16);
  for (;;) {
    const auto count = pipe.Read(buffer);
    if (!count || *count == 0) return text;
    text += AsText(ByteView(buffer).first(*count));
  }
}

}  // namespace velmix
