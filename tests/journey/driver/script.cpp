/*
 * Gathers whole lines from a descriptor into a queue of steps, reading only while the queue is
 * empty and input is ready. Peek and Take do the reading, so ended() changes only through them.
 */
#include "tests/journey/driver/script.h"

#include <poll.h>
#include <unistd.h>

#include "engine/base/strings.h"

namespace velmix {

std::optional<std::string> Script::Peek() {
  ReadWhatHasArrived();
  return steps_.empty() ? std::nullopt : std::optional(steps_.front());
}

std::optional<std::string> Script::Take() {
  auto step = Peek();
  if (step) steps_.pop_front();
  return step;
}

void Script::ReadWhatHasArrived() {
  for (pollfd input{descriptor_, POLLIN}; steps_.empty() && !closed_ && poll(&input, 1, 0) > 0;) {
    char buffer[4096];
    const ssize_t count = read(descriptor_, buffer, sizeof buffer);
    closed_ = count <= 0;
    // The end of input, or a failed read, adds a line break, so that a last line without one still
    // becomes a step.
    partLine_ += closed_ ? "\n" : std::string(buffer, count);
    for (std::size_t end; (end = partLine_.find('\n')) != std::string::npos; partLine_.erase(0, end + 1)) {
      std::string_view line = std::string_view(partLine_).substr(0, end);
      const std::string_view words = Trim(line);
      if (words.empty() || words.starts_with('#')) continue;
      // Blanks at the end stay: they may belong to a file's name or to typed text.
      line.remove_prefix(words.data() - line.data());
      if (line.ends_with('\r')) line.remove_suffix(1);
      steps_.emplace_back(line);
    }
  }
}

}  // namespace velmix
