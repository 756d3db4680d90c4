#pragma once

#include <optional>
#include <string>

#include "engine/base/bytes.h"

// The forms in which files are packed for the content server.

namespace velmix {

/// With the standard alphabet and padding.
std::string ToBase64(ByteView bytes);

/// An array of fewer than 2^31 bytes as an MS-NRBF stream. No array gives none.
std::optional<Bytes> ToByteArray(std::optional<ByteView> value);

}  // namespace velmix
