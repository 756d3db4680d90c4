#pragma once

#include <string>

#include "engine/base/result.h"

namespace velmix {

/// Whether files can be made in the folder, once it has been made itself.
bool CanWriteIn(const std::string& folder);

/// Copies a file into the folder and gives the copy's path. The copy appears whole or not at all, and never
/// replaces a file: the second "Velmix.jpg" is "Velmix (1).jpg".
Result<std::string> AddToAlbum(const std::string& path, const std::string& folder);

}  // namespace velmix
