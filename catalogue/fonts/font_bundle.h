#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace velmix {

/// The bytes of a font, not yet known to be one.
struct FontFile {
  std::string name;
  Bytes bytes;
};

/// What is unpacked from one bundle at most.
struct FontBundleLimits {
  std::size_t fonts = 256;
  std::size_t bytesPerFont = 32 << 20;
  std::size_t bytesInAll = 128 << 20;
};

/// The name that a font is listed under: its file's, without folders and extension. None for a file that is
/// hidden, or is no ".ttf" or ".otf".
std::optional<std::string> FontNameOf(std::string_view path);

/// Unpacks the fonts of a ZIP file into memory, in its order; nothing is written anywhere. Fails for a bundle
/// that is damaged, holds no font or exceeds a limit, whatever sizes it claims. Any thread.
Result<std::vector<FontFile>> ReadFontBundle(ByteView zip, const FontBundleLimits& limits = {});

}  // namespace velmix
