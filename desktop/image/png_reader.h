#pragma once

#include <stop_token>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/image/bitmap.h"

// PNG files read with libpng under our own error handlers. Other readers leave libpng's, which prints each
// error on the standard error: a damaged file, and every decode that is given up, since a read that ends
// midway is an error to libpng.

namespace velmix {

/// The size in the header. Nothing is decoded.
Result<Size> ReadPngSize(ByteView file);

/// The picture in 8 bits a channel, whatever the file's depth, with an opaque alpha where it has none. Fails
/// for a damaged or cut-off file and for a size that no bitmap can hold, and, soon after `stop` is asked for,
/// with `kPngGivenUp`. Any thread.
Result<Bitmap> ReadPng(ByteView file, const std::stop_token& stop = {});

inline constexpr std::string_view kPngGivenUp = "The decoding was given up";

}  // namespace velmix
