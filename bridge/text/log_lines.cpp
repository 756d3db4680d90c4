/*
 * Turns loosely written text into a number or a bare rotation by removing and moving characters,
 * and keeps no state between calls.
 */
#include "bridge/text/log_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/strings.h"

namespace velmix {

std::optional<float> ParseLooseNumber(std::string_view text) {
  std::string plain = ReplaceAll(ReplaceAll(ReplaceAll(Trim(text), ",", ""), "$", ""), "¤", "");
  if (plain.starts_with('(') && plain.ends_with(')')) {
    plain = "-" + plain.substr(1, plain.size() - 2);
  } else if (plain.ends_with('-') || plain.ends_with('+')) {
    // Moves a trailing sign to the front: "1,250-" has lost its comma by now, and "1250-" becomes
    // "-1250".
    std::rotate(plain.begin(), plain.end() - 1, plain.end());
  }
  const auto number = ParseNumber(plain);
  if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

std::string RotationText(std::string_view line) {
  return ReplaceAll(ReplaceAll(ReplaceAll(line, "displaymatrix: rotation of ", ""), "degrees", ""), " ", "");
}

}  // namespace velmix
