#pragma once

#include <optional>
#include <string>

#include "platform/pipe.h"

namespace velmix {

/// Reads a pipe as text, a whole line at a time. A line ends at "\n", "\r" or "\r\n", so a status line that
/// is redrawn in place arrives once for each drawing.
class LineReader {
 public:
  explicit LineReader(Pipe& pipe) : pipe_(pipe) {}

  /// Waits for the next line and gives it without its end. None once the stream has ended or failed.
  std::optional<std::string> ReadLine();

 private:
  bool Refill();

  Pipe& pipe_;
  Bytes buffer_ = Bytes(4096);
  ByteView unread_;
  bool afterReturn_ = false;
};

}  // namespace velmix
