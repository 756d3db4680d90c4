#include "platform/line_reader.h"

#include <utility>

namespace velmix {

std::optional<std::string> LineReader::ReadLine() {
  std::string line;
  while (!unread_.empty() || Refill()) {
    const char c = static_cast<char>(unread_.front());
    unread_ = unread_.subspan(1);
    if (std::exchange(afterReturn_, c == '\r') && c == '\n') continue;
    if (c == '\n' || c == '\r') return line;
    line += c;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

bool LineReader::Refill() {
  const auto count = pipe_.Read(buffer_);
  unread_ = ByteView(buffer_).first(count ? *count : 0);
  return !unread_.empty();
}

}  // namespace velmix
