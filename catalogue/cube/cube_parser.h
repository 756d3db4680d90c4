#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/color/rgb.h"

// The grammar of a ".cube" file: blank lines, comments and "TITLE" lines, which are skipped; "DOMAIN_MIN",
// "DOMAIN_MAX" and "LUT_3D_INPUT_RANGE" lines, which must give the domain 0 to 1; a "LUT_3D_SIZE" line; and
// rows of three numbers with one white-space character between them.

namespace velmix {

inline constexpr int kSmallestCube = 2;
inline constexpr int kLargestCube = 144;

struct CubeTable {
  int size = 0;
  /// `size` cubed of them, all finite. Red runs fastest, then green, then blue.
  std::vector<Rgb> colours;
};

struct CubeRefusal {
  /// For the log. It counts lines from 0.
  std::string warning;
  /// For the user. It counts lines from 1, as an editor does.
  std::string reason;
};

/// Reads piece by piece and stops at the first fault, so whatever the input, it takes no more memory than the
/// largest table. The text is ASCII, UTF-8, or UTF-16 with a byte-order mark; its lines end in LF, CR or
/// both.
std::variant<CubeTable, CubeRefusal> ParseCube(std::istream& input);

/// The line without the white space around it, and then without its comment.
std::string_view FilterLine(std::string_view line);

}  // namespace velmix
