#pragma once

#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/scene/routine.h"

// The pictures that catalogue lists link to. Each is judged by the size in its header before it is decoded,
// so that a small file that inflates to a huge picture takes no memory. Failures are logged here.

namespace velmix {

class Engine;

/// The side of the largest place that shows a thumbnail, the category panel. A larger one is scaled down to
/// this while it is decoded, so that a server can't fill the memory with a list of them.
inline constexpr int kLargestThumbnail = 1280;
/// How much larger than its place a picture may be. Not every format is scaled while it is read (Qt reads a
/// grey or paletted PNG whole first), so a picture beyond this is refused before it is decoded.
inline constexpr int kLargestScaleDown = 4;

/// Refuses a picture that is more than `kLargestScaleDown` times as wide or as high as `side`.
SizeCheck FitsPlace(int side);
/// Refuses any shape but that of a strip of `kSmallestCube` to `kLargestCube` points.
Result<> HasLookShape(Size size);

/// Scaled down to `side` if it is larger.
Task<Result<TexturePtr>> FetchThumbnail(Engine& engine, std::string catalogueHost, std::string link,
                                        int side = kLargestThumbnail);

/// A template's strip: from the server, or from the disk if `link` is the own look's path. Fails, before
/// decoding it, for a picture that is not a strip.
Task<Result<TexturePtr>> FetchLook(Engine& engine, std::string catalogueHost, std::string link);

/// A look as it came: a strip of 144 points takes 12 MB decoded, and often not 10 KB as a file.
struct LookFile {
  std::shared_ptr<const Bytes> bytes;
  /// Of the texture that it decodes to.
  std::string name;
};

/// The same as `FetchLook`, but keeps the file. It fails just as `FetchLook` does: the strip is decoded to
/// find out, and then dropped.
Task<Result<LookFile>> FetchLookFile(Engine& engine, std::string catalogueHost, std::string link);
/// Decodes a file that `FetchLookFile` gave, on this thread.
Result<TexturePtr> DecodeLook(const ImageCodec& codec, const LookFile& file);

/// What the user calls the linked picture: "/thumbs/Teal-and_Orange.jpg" is "Teal and Orange".
std::string LabelOf(std::string_view link);

}  // namespace velmix
