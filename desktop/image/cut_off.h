#pragma once

#include "engine/base/bytes.h"

namespace velmix {

/// Whether the bytes are a JPEG, GIF or BMP file that lacks its end. The decoders of these formats fill in
/// what is missing and report success.
bool IsCutOff(ByteView file);

}  // namespace velmix
