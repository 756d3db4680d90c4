#include "catalogue/cube/cube_parser.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/cube/text_lines.h"
#include "engine/base/result.h"
#include "engine/base/strings.h"

namespace velmix {
namespace {

constexpr std::string_view kSizeKeyword = "LUT_3D_SIZE";

constexpr std::size_t RowsOf(int size) { return static_cast<std::size_t>(size) * size * size; }

/// Takes a number and the one white-space character after it off the front of `rest`.
bool TakeChannel(std::string_view& rest, float& channel) {
  const auto length = static_cast<std::size_t>(std::ranges::find_if(rest, IsSpace) - rest.begin());
  const auto number = ParseNumber(rest.substr(0, length));
  if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return false;
  channel = static_cast<float>(*number);
  rest.remove_prefix(std::min(length + 1, rest.size()));
  return true;
}

Result<> ReadRow(std::string_view line, CubeTable& table) {
  if (line.starts_with("LUT_1D_")) return Error{"only 3D tables can be used, and this one is 1D"};
  std::string_view rest = line;
  Rgb colour;
  if (!TakeChannel(rest, colour.r) || !TakeChannel(rest, colour.g) || !TakeChannel(rest, colour.b) ||
      !rest.empty() || IsSpace(line.back())) {
    return Error{"expected three finite numbers with one blank between them"};
  }
  table.colours.push_back(colour);
  return {};
}

Result<> ReadSize(std::string_view text, CubeTable& table) {
  const auto size = ParseInteger(text);
  if (!size || *size < kSmallestCube || *size > kLargestCube) {
    return Error{fmt::format("the size must be a whole number from {} to {}", kSmallestCube, kLargestCube)};
  }
  table.size = static_cast<int>(*size);
  return {};
}

Result<> ReadLine(std::string_view line, CubeTable& table) {
  if (line.size() > TextLines::kLongestLine) return Error{"the line is too long for a .cube file"};
  line = FilterLine(line);
  if (line.empty() || line.starts_with("TITLE") || line.starts_with("DOMAIN_")) return {};
  if (line.starts_with(kSizeKeyword)) return ReadSize(line.substr(kSizeKeyword.size()), table);
  return ReadRow(line, table);
}

std::string WhyIncomplete(const CubeTable& table) {
  if (table.size == 0) return fmt::format("the file ends without a {} line", kSizeKeyword);
  return fmt::format("the table has {} rows where its size asks for {}", table.colours.size(),
                     RowsOf(table.size));
}

}  // namespace

std::string_view FilterLine(std::string_view line) {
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
  if (table.size > 0 && table.colours.size() == RowsOf(table.size)) return table;
  return CubeRefusal{"Premature end of file",
                     fmt::format("line {}: {}", std::max<std::size_t>(index, 1), WhyIncomplete(table))};
}

}  // namespace velmix
