/*
 * Cuts a stream into lines through the buffer text_, which is refilled 64 KiB at a time. The
 * constructor reads the first piece to look for a byte-order mark; Next then searches from
 * lineStart_ and calls ReadMore while no line end is found. ReadMore moves the unread text to the
 * front, which invalidates earlier views.
 */
#include "catalogue/cube/text_lines.h"

#include <algorithm>
#include <istream>

namespace velmix {
namespace {

/// Even, so that no piece ends inside a UTF-16 unit.
constexpr std::size_t kPieceBytes = 1 << 16;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

TextLines::TextLines(std::istream& input) : input_(input) {
  ReadMore();
  if (text_.starts_with("\xEF\xBB\xBF")) {
    lineStart_ = 3;
  } else if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF")) {
    encoding_ = text_.starts_with('\xFF') ? Encoding::kUtf16LittleEndian : Encoding::kUtf16BigEndian;
    // The first piece was read before the encoding was known, so it is narrowed here. The mark
    // itself becomes one "?", which is skipped below.
    NarrowFrom(0);
    lineStart_ = 1;
  }
}

bool TextLines::Next(std::string_view& line) {
  if (lineStart_ == text_.size() && !ReadMore()) return false;
  // The two halves of a CR LF pair may come in different pieces, so the LF is dropped only when
  // the next line begins.
  if (afterCarriageReturn_ && text_[lineStart_] == '\n') ++lineStart_;

  std::size_t length = 0;
  bool ended = false;
  do {
    const std::string_view rest = std::string_view(text_).substr(lineStart_);
    length = static_cast<std::size_t>(std::ranges::find_if(rest, IsLineEnd) - rest.begin());
    ended = length < rest.size();
  } while (!ended && length <= kLongestLine && ReadMore());

  line = std::string_view(text_).substr(lineStart_, length);
  afterCarriageReturn_ = ended && text_[lineStart_ + length] == '\r';
  lineStart_ += length + (ended ? 1 : 0);
  // A last line without a line end still counts, but a line end at the very end adds no empty
  // line.
  return ended || length > 0;
}

bool TextLines::ReadMore() {
  text_.erase(0, lineStart_);
  lineStart_ = 0;
  const std::size_t kept = text_.size();
  text_.resize(kept + kPieceBytes);
  input_.read(&text_[kept], kPieceBytes);
  text_.resize(kept + static_cast<std::size_t>(input_.gcount()));
  if (encoding_ != Encoding::kBytes) NarrowFrom(kept);
  return text_.size() > kept;
}

void TextLines::NarrowFrom(std::size_t start) {
  const std::size_t lowByte = encoding_ == Encoding::kUtf16LittleEndian ? 0 : 1;
  std::size_t end = start;
  for (std::size_t unit = start; unit + 1 < text_.size(); unit += 2) {
    const char low = text_[unit + lowByte], high = text_[unit + 1 - lowByte];
    // Writing in place works because end never passes unit: two bytes are read for each one
    // written.
    text_[end++] = high == 0 && static_cast<unsigned char>(low) < 128 ? low : '?';
  }
  text_.resize(end);
}

}  // namespace velmix
