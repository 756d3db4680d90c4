/*
 * Reads a colour table from a stream, line by line, and gives either the complete table or the
 * reason for refusing it. ParseCube takes lines from TextLines and passes them to ReadLine, which
 * picks ReadSize, ReadDomain or ReadRow by the first word. They share one CubeTable, whose size
 * stays 0 until a size line has been read. Their errors carry no line number, since ParseCube adds
 * it.
 */
#include "catalogue/cube/cube_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "catalogue/cube/text_lines.h"
#include "engine/base/result.h"
#include "engine/base/strings.h"

namespace velmix {
namespace {

constexpr std::string_view kSizeKeyword = "LUT_3D_SIZE";

// The cast comes first so that the whole product is computed as std::size_t. A size of 33 gives
// 35,937 rows.
constexpr std::size_t RowsOf(int size) { return static_cast<std::size_t>(size) * size * size; }

/// The start of a text for a message, with "?" for what is not printable ASCII.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 24;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown) c = c >= ' ' && c <= '~' ? c : '?';
  return fmt::format("\"{}{}\"", shown, text.size() > kShown ? "..." : "");
}

/// Takes the text up to the next white-space character, and that character, off the front of `rest`.
std::string_view TakePiece(std::string_view& rest) {
  const auto length = static_cast<std::size_t>(std::ranges::find_if(rest, IsSpace) - rest.begin());
  const std::string_view piece = rest.substr(0, length);
  // The last piece has no white space after it, so the count is capped at what is left. From "0.5
  // 1" this takes "0.5" and leaves "1". A second blank in a row makes the next piece empty, which
  // is how ReadRow notices it.
  rest.remove_prefix(std::min(length + 1, rest.size()));
  return piece;
}

Result<float> ReadChannel(std::string_view piece) {
  const auto number = ParseNumber(piece);
  if (!number) return Error{fmt::format("found {} where a number belongs", Quoted(piece))};
  // Checked before the cast, because converting a value beyond the range of float, such as 1e39,
  // is undefined.
  if (std::abs(*number) > std::numeric_limits<float>::max()) {
    return Error{fmt::format("found {}, which is too large a number", Quoted(piece))};
  }
  return static_cast<float>(*number);
}

Result<> ReadRow(std::string_view line, CubeTable& table) {
  // TakePiece would swallow a final blank unnoticed, so it is looked for first. One is left where
  // FilterLine cuts off a comment: "1 0 0 # red" arrives as "1 0 0 ". The call to back() needs a
  // line that isn't empty, which ReadLine ensures.
  if (IsSpace(line.back())) return Error{"found a blank after the last number"};
  std::array<float, 3> channels{};
  std::size_t count = 0;
  for (std::string_view rest = line; !rest.empty(); ++count) {
    const std::string_view piece = TakePiece(rest);
    if (piece.empty()) return Error{"found more than one blank between two numbers"};
    const auto channel = ReadChannel(piece);
    if (!channel) return channel.error();
    // Numbers after the third are counted but not stored, so "0 0 0 0" is reported as four.
    if (count < channels.size()) channels[count] = *channel;
  }
  if (count != channels.size()) return Error{fmt::format("expected three numbers, and found {}", count)};
  table.colours.push_back({channels[0], channels[1], channels[2]});
  return {};
}

Result<> ReadSize(std::string_view text, CubeTable& table) {
  const auto size = ParseInteger(text);
  if (!size || *size < kSmallestCube || *size > kLargestCube) {
    return Error{fmt::format("the size must be a whole number from {} to {}, and it is {}", kSmallestCube,
                             kLargestCube, Quoted(Trim(text)))};
  }
  // The range check above makes this cast lossless. A second size line replaces the first.
  table.size = static_cast<int>(*size);
  return {};
}

/// The numbers after a keyword that bounds the colours which the table covers: one for each of `wanted`,
/// between runs of white space. The rows are read as covering `wanted`, so other bounds are refused, and
/// `found` and `between` say what they are.
Result<> ReadBounds(std::string_view keyword, std::string_view text, std::span<const double> wanted,
                    std::string_view found, std::string_view between) {
  constexpr std::string_view kCounts[] = {"no", "one", "two", "three"};
  std::vector<std::string_view> numbers;
  // Stops at one piece more than wanted, which is enough to prove the count wrong however long the
  // line is. Trimming on each turn allows runs of blanks here, unlike in ReadRow.
  for (std::string_view rest = Trim(text); !rest.empty() && numbers.size() <= wanted.size();
       rest = Trim(rest)) {
    numbers.push_back(TakePiece(rest));
  }
  std::vector<double> values;
  for (const std::string_view piece : numbers) {
    if (const auto value = ParseNumber(piece)) values.push_back(*value);
  }
  // The second test catches pieces that are no numbers: "0 x 0" gives three pieces but two values.
  if (numbers.size() != wanted.size() || values.size() != numbers.size()) {
    return Error{fmt::format("{} takes {} numbers, and found {}", keyword, kCounts[wanted.size()],
                             Quoted(Trim(text)))};
  }
  // Compares values and not text, so "0.0" is as good as "0".
  if (!std::ranges::equal(values, wanted)) {
    return Error{
        fmt::format("{} {}, and only a domain of 0 to 1 can be used", found, fmt::join(numbers, between))};
  }
  return {};
}

/// A line that bounds the colours which the table covers.
Result<> ReadDomain(std::string_view keyword, std::string_view text) {
  constexpr double kMin[] = {0, 0, 0}, kMax[] = {1, 1, 1}, kRange[] = {0, 1};
  if (keyword == "DOMAIN_MIN") return ReadBounds(keyword, text, kMin, "the domain starts at", " ");
  if (keyword == "DOMAIN_MAX") return ReadBounds(keyword, text, kMax, "the domain ends at", " ");
  if (keyword == "LUT_3D_INPUT_RANGE") return ReadBounds(keyword, text, kRange, "the input range is", " to ");
  return Error{fmt::format("found {}, where only DOMAIN_MIN and DOMAIN_MAX are known", Quoted(keyword))};
}

Result<> ReadLine(std::string_view line, CubeTable& table) {
  // This must come first: TextLines may cut a line that is too long, and its remainder would then
  // be read as a line of its own.
  if (line.size() > TextLines::kLongestLine) return Error{"the line is too long for a .cube file"};
  line = FilterLine(line);
  if (line.empty() || line.starts_with("TITLE")) return {};
  if (line.starts_with(kSizeKeyword)) return ReadSize(line.substr(kSizeKeyword.size()), table);

  // TakePiece shortens its argument, so it works on a copy; ReadRow below needs the whole line.
  std::string_view rest = line;
  const std::string_view keyword = TakePiece(rest);
  if (keyword.starts_with("DOMAIN_") || keyword == "LUT_3D_INPUT_RANGE") return ReadDomain(keyword, rest);
  if (keyword == "LUT_1D_SIZE") {
    return Error{table.size == 0 ? "only 3D tables can be used, and this one is 1D"
                                 : "only 3D tables can be used, and this one has a 1D table too"};
  }
  if (keyword.starts_with("LUT_1D_")) {
    return Error{fmt::format("{} belongs to a 1D table, and only a 3D table without one can be used",
                             Quoted(keyword))};
  }
  return ReadRow(line, table);
}

std::string WhyIncomplete(const CubeTable& table) {
  if (table.size == 0) return fmt::format("the file ends without a {} line", kSizeKeyword);
  return fmt::format("the table has {} rows where its size asks for {}", table.colours.size(),
                     RowsOf(table.size));
}

}  // namespace

std::string_view FilterLine(std::string_view line) {
  // Trimming before the cut means that white space in front of a '#' stays. A line with nothing
  // but a comment becomes empty, and ReadLine skips it.
  line = Trim(line);
  return line.substr(0, line.find('#'));
}

std::variant<CubeTable, CubeRefusal> ParseCube(std::istream& input) {
  TextLines lines(input);
  CubeTable table;
  std::size_t index = 0;
  // The size may come after the rows, so only the largest table bounds them.
  for (std::string_view line; table.colours.size() <= RowsOf(kLargestCube) && lines.Next(line); ++index) {
    if (const auto read = ReadLine(line, table); !read) {
      return CubeRefusal{fmt::format("Invalid data on line {0}", index),
                         fmt::format("line {}: {}", index + 1, read.error().message)};
    }
  }
  // The count must match exactly, so surplus rows are refused as well as missing ones. A size of 2
  // needs 8 rows.
  if (table.size > 0 && table.colours.size() == RowsOf(table.size)) return table;
  // After the loop, index is the number of lines read and so the number of the last one, counted
  // from 1. An empty file leaves it at 0, which is raised to 1.
  return CubeRefusal{"Premature end of file",
                     fmt::format("line {}: {}", std::max<std::size_t>(index, 1), WhyIncomplete(table))};
}

}  // namespace velmix
