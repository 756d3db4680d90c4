/*
 * Reads the input as a font bundle under tight limits and checks names, sizes and count of
 * whatever is accepted.
 */
#include "catalogue/fonts/font_bundle.h"
#include "tests/fuzz/fuzz.h"

void velmix::Fuzz(std::string_view input) {
  // Small, so that the limits are met.
  constexpr FontBundleLimits kLimits{.fonts = 3, .bytesPerFont = 100, .bytesInAll = 150};
  const auto fonts = ReadFontBundle(AsBytes(input), kLimits);
  if (!fonts) return;
  // Two fonts of 100 bytes each pass their own limit but exceed 150 together, so the sum is
  // checked separately.
  std::size_t total = 0;
  for (const FontFile& font : *fonts) {
    Require(!font.name.empty() && font.name.find('/') == font.name.npos, "a name is one path segment");
    Require(font.bytes.size() <= kLimits.bytesPerFont, "no font is over its limit");
    total += font.bytes.size();
  }
  Require(!fonts->empty() && fonts->size() <= kLimits.fonts && total <= kLimits.bytesInAll,
          "the bundle is within its limits");
}
