#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace velmix {

/// The lines of a text of any length, in bounded memory. A line ends in LF, CR or both. A byte-order mark is
/// dropped, and UTF-16 is narrowed to ASCII, with "?" for every other character.
class TextLines {
 public:
  static constexpr std::size_t kLongestLine = 1 << 16;

  explicit TextLines(std::istream& input);

  /// False at the end. `line` holds until the next call. One that is longer than `kLongestLine` may be cut.
  bool Next(std::string_view& line);

 private:
  /// Drops the lines that were handed out and appends more text. False if there is none.
  bool ReadMore();
  void NarrowFrom(std::size_t start);

  enum class Encoding { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

  std::istream& input_;
  Encoding encoding_ = Encoding::kBytes;
  std::string text_;
  std::size_t lineStart_ = 0;
  bool afterCarriageReturn_ = false;
};

}  // namespace velmix
