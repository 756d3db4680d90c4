#pragma once

#include <string>

#include "engine/base/result.h"

namespace velmix {
class ImageCodec;
}

namespace velmix::looks {

/// Writes the bundled looks into the app's data folder, on all cores:
///
///     resources/sample.jpg                the sample picture, ungraded
///     catalogue/covers/NAME-cover.jpg     each category's scene, ungraded
///     catalogue/thumbs/Look-Name.jpg      its category's scene through the look
///     catalogue/looks/Look-Name.png       the look as a strip
///     catalogue/cubes/Look-Name.cube      the same table, for FFmpeg
///     catalogue/lists/categories.json     written last, so it names nothing that is missing
Result<> WriteBundle(const std::string& dataFolder, const ImageCodec& codec);

}  // namespace velmix::looks
