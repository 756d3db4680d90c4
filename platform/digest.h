#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace velmix {

enum class DigestKind { kMd5, kSha256 };

/// The digest from the system's library, as two lower-case hexadecimal digits per byte. Any thread. Throws if
/// the library refuses the algorithm.
std::string HexDigest(DigestKind kind, ByteView data);

}  // namespace velmix
